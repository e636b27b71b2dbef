/*
 * Holds the rule for each particle symbol and finds it by name. A rule bends the velocity for the
 * next frame or moves the particle directly, and sets dead when the effect is over; taking the
 * clip away is left to the caller. The foo fields carry start values or running counters whose
 * meaning differs by rule, so whoever pushes a particle must fill them to suit its symbol. Sparks
 * and sand grains also push trail particles while their own rule is running.
 */
#include "game/entities/particles/particle_kinds.h"

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/collisions/level_collision.h"
#include "game/levels/level.h"
#include "game/levels/sewer_routine.h"
#include "game/levels/world_layer.h"

namespace morvane {
namespace {

constexpr double HEAVY_FALL = 0.6;  // px per frame, each frame
constexpr double LIGHT_FALL = 0.2;
constexpr double SLIME_SPEED = 4;  // px per frame

void fade(Particle& particle, double amount) {
    particle.particleSprite->alpha -= amount;
    // An end that the calling rule has already decided is kept, since this can only set the flag.
    particle.dead |= particle.particleSprite->alpha <= 0;
}

void playOnce(Particle& particle, Level&) {
    particle.dead = particle.particleSprite->currentFrame() == particle.kind->endFrame;
}

void fanBubble(Particle& particle, Level&) {
    const double swayCenter = particle.foo;
    const double streamTop = particle.foo2;
    double& sway = particle.counter;
    // Small bubbles speed up faster: at scale 1 the upward speed gains 0.75 px per frame, at scale
    // 0.5 it gains 1.
    particle.yVel -= 0.5 + (1.5 - particle.particleSprite->scaleX) / 2;
    sway += 0.1;
    if (sway >= 2 * PI) {
        sway -= 2 * PI;
    }
    particle.xPos = swayCenter + std::sin(sway) * particle.particleSprite->width();
    if (particle.yPos < streamTop) {
        fade(particle, 0.1);
    }
}

void burnSmoke(Particle& particle, Level&) {
    const double extraRise = particle.foo;
    double& sway = particle.foo2;
    const int frame = particle.particleSprite->currentFrame();
    // The rise slows as the clip plays: with no extra rise, 0.6 - 30 / 60 leaves 0.1 px at frame
    // 30.
    particle.yPos -= 0.6 + extraRise - frame / 60.0;
    sway += 0.1;
    particle.xPos = particle.originalXPos + std::sin(sway) * 8;
    particle.dead = frame >= particle.kind->endFrame;
}

void deadSlimePiece(Particle& particle, Level& level) {
    particle.xVel = std::clamp(particle.xVel, -SLIME_SPEED, SLIME_SPEED);
    particle.dead = !level.camera.contains(particle.position());
    particle.yVel += HEAVY_FALL;
}

void riseOffScreen(Particle& particle, Level& level) {
    particle.dead = particle.yPos < level.camera.y;
}

void glassShard(Particle& particle, Level& level) {
    particle.particleSprite->rotation += 4 * particle.xVel;
    particle.yVel += HEAVY_FALL;
    riseOffScreen(particle, level);
}

void evolutionBubble(Particle& particle, Level&) {
    double& framesSinceFade = particle.foo;
    double& wait = particle.foo2;
    // Nothing fades until the wait has run out; after that alpha drops on every fourth frame.
    if (--wait <= 0 && ++framesSinceFade > 3) {
        framesSinceFade = 0;
        fade(particle, 0.2);
    }
}

void fizz(Particle& particle, Level& level) {
    const double surface = particle.foo;  // 0 where there is none
    const double left = particle.foo2;
    const double right = particle.foo3;
    // The side limits count only when both are above 0. This line assigns the flag, so it must
    // come before the tests that add to it.
    particle.dead = left > 0 && right > 0 && (particle.xPos < left || particle.xPos > right);
    particle.yVel -= 0.2;
    if (surface == 0) {
        fade(particle, 0.02);
    } else if (level.LEVEL_TYPE == Level::SEWER) {
        // In the sewer the end follows the acid's current height; the stored surface then only
        // tells that there is one.
        particle.dead |= particle.yPos < level.sewerRoutine->acidCollision.yPos + 16;
    } else {
        particle.particleSprite->alpha -= 0.005;
        particle.dead |= particle.yPos < surface;
    }
}

void heroEcho(Particle& particle, Level&) {
    particle.particleSprite->scaleX += 0.2;
    particle.particleSprite->scaleY += 0.2;
    fade(particle, 0.1);
}

void homingSpark(Particle& particle) {
    const Vec2 way = Vec2{particle.foo2, particle.foo3} - particle.position();
    const double length = way.length();
    if (length > 0) {
        particle.xPos += way.x * (2 / length);
        particle.yPos += way.y * (2 / length);
    }
    // The length dates from before the 2 px step, so the spark may already be nearer than 8 px
    // when it survives this test.
    particle.dead = length < 8;
}

// A rule pushes its trail last: in a full pool the push may take this very record.
void fallingSpark(Particle& particle, Level& level) {
    double& fadeNow = particle.foo2;
    particle.yVel += 0.05;
    // Alpha falls on every second frame, so a spark that starts with alpha 1 and foo2 at 0 lasts 8
    // frames.
    if (fadeNow > 0) {
        fadeNow = 0;
        fade(particle, 0.25);
    } else {
        ++fadeNow;
    }
    // After the push the record may already hold the trail, so the spark's own clip is kept here
    // to be raised above it.
    const ClipPtr clip = particle.particleSprite;
    level.particlesManager->pushParticle(makeClip("LightningShadowParticleSprite"),
                                         {.position = particle.position(), .friction = 0});
    clip->bringToFront();
}

void spark(Particle& particle, Level& level) {
    // For a homing spark foo2 and foo3 are the point it heads for; for a falling one foo2 switches
    // the fade on and off.
    const bool homing = particle.foo != 0;
    if (homing) {
        homingSpark(particle);
    } else {
        fallingSpark(particle, level);
    }
}

void sparkTrail(Particle& particle, Level&) {
    sendBehindSprites(*particle.particleSprite);
    fade(particle, 0.25);
}

void sandGrain(Particle& particle, Level& level) {
    particle.yVel += LIGHT_FALL;
    // A grain thrown upward lives until it has fallen back below its starting height. Its trail
    // copies its present alpha and scale, and a random phase keeps the trails from swaying in
    // step.
    particle.dead = particle.yPos > particle.originalYPos;
    ClipPtr trail = makeClip("SandParticleShadowSprite");
    trail->alpha = particle.particleSprite->alpha;
    trail->setScale(particle.particleSprite->scaleX);
    level.particlesManager->pushParticle(
        trail, {.position = particle.position(), .toBack = true, .foo = randomBetween(0, PI)});
}

void sandTrail(Particle& particle, Level&) {
    double& sway = particle.foo;
    fade(particle, 0.1);
    sway += 0.05;
    particle.xPos = particle.originalXPos + std::sin(sway) * particle.particleSprite->scaleX * 8;
}

void slimeBlob(Particle& particle, Level& level) {
    particle.yVel += level.NORMAL_GRAVITY ? HEAVY_FALL : -HEAVY_FALL;
    particle.dead = level.hero->GetBody(particle.position()) != nullptr;
}

void slimeDroplet(Particle& particle, Level&) {
    particle.xVel = std::clamp(particle.xVel, -SLIME_SPEED, SLIME_SPEED);
    // The clamp comes before the fall is added, so the stored downward speed peaks at 4.2.
    particle.yVel = std::clamp(particle.yVel, -SLIME_SPEED, SLIME_SPEED) + LIGHT_FALL;
    fade(particle, 0.05);
}

void waterDrop(Particle& particle, Level&) {
    const double surface = particle.foo;
    double& framesSinceTurn = particle.foo2;
    particle.yVel += HEAVY_FALL;
    particle.dead = particle.yPos > surface;
    // The drop makes a quarter turn on every third frame.
    if (++framesSinceTurn > 2) {
        framesSinceTurn = 0;
        particle.particleSprite->rotation += 90;
    }
}

void glueDrop(Particle& particle, Level& level) {
    // Unlike slimeBlob, this falls toward +y even where NORMAL_GRAVITY is false.
    particle.yVel += HEAVY_FALL;
    particle.dead = level.hero->GetBody(particle.position()) != nullptr;
}

// A playOnce kind needs an end frame, because reaching it is the only thing that ends the
// particle. Where the number is left out, the rule has to find another end. The search is linear,
// so the order of rows is free.
constexpr ParticleKind KINDS[] = {
    {"BubbleParticleSprite", fanBubble},
    {"BurnParticleSprite", burnSmoke, 30},
    {"DeadSlimeParticle", deadSlimePiece},
    {"DomeGlassParticleSprite", glassShard},
    {"EvolutionParticleSprite", evolutionBubble},
    {"FizzleParticle", fizz},
    {"HeroParticleSprite", heroEcho},
    {"IntroSmallExplosionSprite", playOnce, 12},
    {"LightGreenParticleSprite", playOnce, 20},
    {"LightParticleSprite", playOnce, 20},
    {"LightningParticleSprite", spark},
    {"LightningShadowParticleSprite", sparkTrail},
    {"PointGetParticleSprite", playOnce, 8},
    {"SandParticleShadowSprite", sandTrail},
    {"SandParticleSprite", sandGrain},
    {"SlimeImpactParticle", slimeBlob},
    {"SlimeParticle", slimeDroplet},
    {"SmallSlimeParticleSprite", riseOffScreen},
    {"SmokeParticleSprite", playOnce, 10},
    {"WaterParticleSprite", waterDrop},
    {"YellowSlimeParticle", glueDrop},
    {"YellowSlimeWallParticleSprite", playOnce, 17},
};

}  // namespace

const ParticleKind* findParticleKind(std::string_view symbol) {
    // The result points into the constant table, so particles can keep it for as long as they
    // like.
    const auto kind = std::ranges::find(KINDS, symbol, &ParticleKind::symbol);
    return kind == std::end(KINDS) ? nullptr : kind;
}

}  // namespace morvane
