/*
 * Moves one pooled effect and puts new clips into its record. Velocity is damped before the move
 * and the kind's rule runs last, so a rule sees the new position, and its changes to velocity
 * count from the next frame.
 */
#include "game/entities/particles/particle.h"

#include "game/entities/particles/particle_kinds.h"
#include "game/utils.h"

namespace morvane {

void Particle::assignNewValues(ClipPtr clip, Vec2 at, Vec2 velocity, double newFriction) {
    // The record may still hold a playing clip, which would otherwise stay behind on the world
    // layer.
    removeSprite();
    particleSprite = std::move(clip);
    Utils::world->addChild(particleSprite);
    kind = findParticleKind(particleSprite->symbolName());
    xPos = originalXPos = at.x;
    yPos = originalYPos = at.y;
    xVel = velocity.x;
    yVel = velocity.y;
    friction = newFriction;
    dead = false;
}

void Particle::update(Level& level) {
    xVel *= friction;
    yVel *= friction;
    xPos += xVel;
    yPos += yVel;
    if (kind) {
        kind->rule(*this, level);
    }
}

void Particle::removeSprite() {
    if (particleSprite) {
        particleSprite->removeFromParent();
        particleSprite.reset();
    }
}

void Particle::stopSprite() {
    if (awaitsEndFrame()) {
        particleSprite->stop();
    }
}

void Particle::playSprite() {
    if (awaitsEndFrame()) {
        particleSprite->play();
    }
}

bool Particle::awaitsEndFrame() const {
    // With an endFrame of 0 this is false, so such clips are neither stopped nor restarted.
    return kind && particleSprite->currentFrame() < kind->endFrame;
}

}  // namespace morvane
