#include "game/entities/particles/particle.h"

#include "game/entities/particles/particle_kinds.h"

namespace morvane {

void Particle::update(Level& level) {
    velocity *= friction;
    position += velocity;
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

bool Particle::awaitsEndFrame() const {
    return kind && particleSprite->currentFrame() < kind->endFrame;
}

}  // namespace morvane
