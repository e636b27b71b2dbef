/*
 * Hands spark particles to the particles manager, either flying out from a point or starting at a
 * distance from a target that they are given.
 */
#include "game/levels/collisions/sparks.h"

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr std::string_view SPARK = "LightningParticleSprite";
constexpr double MAX_SPEED = 8;  // px per frame
constexpr double FRICTION = 0.8;
constexpr double GATHER_RADIUS = 16;  // px
constexpr double HOMING = 1;          // the spark's mode

Vec2 randomDirection(double heading) {
    // A heading of 0 points down the screen and PI / 2 to the right. The spread covers the half
    // circle round it.
    const double angle = heading + randomBetween(-PI / 2, PI / 2);
    return {std::sin(angle), std::cos(angle)};
}

}  // namespace

Vec2 throwSpark(Level& level, Vec2 from, double heading, double minSpeed) {
    const Vec2 direction = randomDirection(heading);
    const Vec2 velocity = direction * randomBetween(minSpeed, MAX_SPEED);
    level.particlesManager->pushParticle(
        makeClip(SPARK), {.position = from, .velocity = velocity, .friction = FRICTION});
    // Returned so that the caller can answer the throw, as WireCollision does with its recoil.
    return velocity;
}

void gatherSpark(Level& level, Vec2 target, double heading) {
    const Vec2 from = target + randomDirection(heading) * GATHER_RADIUS;
    level.particlesManager->pushParticle(
        makeClip(SPARK), {.position = from, .foo = HOMING, .foo2 = target.x, .foo3 = target.y});
}

}  // namespace morvane
