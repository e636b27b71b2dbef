#include "game/levels/collisions/fan.h"

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr double LIFT = 2;  // taken off the hero's push each frame

constexpr double BUBBLE_RANGE = 64;    // px around the camera
constexpr double BUBBLE_CHANCE = 0.5;  // each frame
constexpr double BUBBLE_MIN_ALPHA = 0.2;
constexpr double BUBBLE_GROWTH = 1.5;  // the fainter, the larger
constexpr double BUBBLE_DEPTH = 10;    // px below the updraft
constexpr double BUBBLE_FRICTION = 0.89;

constexpr double CULL_MARGIN = 16;  // px, above and to the left

}  // namespace

FanCollision::FanCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    aabb = area();
}

void FanCollision::checkCollision(Hero& hero) {
    if (aabb.contains(hero.currentMidPosition)) {
        hero.yVel -= LIFT;
    }
}

void FanCollision::updateScreenPosition(const Rect& camera) {
    if (camera.grown(BUBBLE_RANGE).intersects(aabb) && randomUnit() < BUBBLE_CHANCE) {
        blowBubble();
    }
}

void FanCollision::blowBubble() {
    ClipPtr bubble = makeClip("BubbleParticleSprite");
    bubble->alpha = randomBetween(BUBBLE_MIN_ALPHA, 1);
    bubble->setScale((1 - bubble->alpha) * BUBBLE_GROWTH);
    bubble->gotoAndStop(randomUnit() < 0.5 ? 1 : 2);
    const Vec2 start{xPos + randomUnit() * width, aabb.bottom() + randomUnit() * BUBBLE_DEPTH};
    // It sways around the x where it starts, and fades above the updraft.
    level.particlesManager->pushParticle(
        std::move(bubble),
        {.position = start, .friction = BUBBLE_FRICTION, .foo = start.x, .foo2 = yPos});
}

FanAirCollision::FanAirCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    levelCollisionSprite = addToWorld("FanSprite", position());
    aabb = {xPos - CULL_MARGIN, yPos - CULL_MARGIN, levelCollisionSprite->width() + CULL_MARGIN,
            levelCollisionSprite->height() + CULL_MARGIN};
}

void FanAirCollision::update() {
    cull(*levelCollisionSprite, aabb, level.camera);
}

}  // namespace morvane
