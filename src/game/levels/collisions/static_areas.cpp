/*
 * Builds static boxes from map records, and adds slime when the hero jumps off a gluey one.
 * StickyAreaCollision lets its base build the body and then marks it; ContactListener::postSolve()
 * looks for that mark and makes the hero stick.
 */
#include "game/levels/collisions/static_areas.h"

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr int COBWEB_LEVEL = 103;     // its sticky walls are dry
constexpr double DROP_CLEARANCE = 4;  // px off the wall
constexpr double DROP_SPREAD = 4;     // px above and below the hero's middle
constexpr double DROP_SPEED = 2;      // px per frame

}  // namespace

SolidAreaCollision::SolidAreaCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script),
      body(createStaticBox(position(),
                           {.halfWidth = width, .halfHeight = height, .angle = rotation})) {}

StickyAreaCollision::StickyAreaCollision(Level& level, const GenericScript& script)
    : SolidAreaCollision(level, script) {
    userData(*body).isStickyArea = true;
}

void StickyAreaCollision::slimeParticle() {
    if (Utils::CurrentLevel == COBWEB_LEVEL) {
        return;
    }
    const Vec2 hero = level.hero->getMidPosition();
    // The hero's middle against the wall's centre picks the side, and `outward` then mirrors the
    // splash, the face and the drops.
    const bool onRight = hero.x > xPos;
    const double outward = onRight ? 1 : -1;
    const double face = xPos + outward * width;

    ClipPtr splash = makeClip("YellowSlimeWallParticleSprite");
    splash->scaleX = -outward;
    level.particlesManager->pushParticle(
        std::move(splash), {.position = {face, hero.y}, .friction = 0, .toBack = true});

    // From 2 to 4 drops; the rounding makes 3 about twice as likely as 2 or 4.
    const int drops = 2 + nearest(randomUnit() * 2);
    for (int i = 0; i < drops; ++i) {
        ClipPtr drop = makeClip("YellowSlimeParticle");
        drop->gotoAndStop(i % 3 == 0 ? 2 : 1);
        // An angle of 0 is down and pi / 2 is right, as the sine gives x. The range is 0 to pi on
        // the right and pi to 2 pi on the left, so no drop starts out towards the wall.
        const double angle = (onRight ? 0 : PI) + randomUnit() * PI;
        const Vec2 start{face + outward * DROP_CLEARANCE,
                         hero.y + randomBetween(-DROP_SPREAD, DROP_SPREAD)};
        const Vec2 velocity = Vec2{std::sin(angle), std::cos(angle)} * DROP_SPEED;
        level.particlesManager->pushParticle(
            std::move(drop), {.position = start, .velocity = velocity, .toBack = true});
    }
}

}  // namespace morvane
