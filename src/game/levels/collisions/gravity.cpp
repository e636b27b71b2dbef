/*
 * Changes the physics world's gravity when the hero is inside an area or reaches a pad. An area
 * keeps no state and decides anew each frame, while pads share `level.NORMAL_GRAVITY` and act only
 * when it has to change.
 */
#include "game/levels/collisions/gravity.h"

#include "engine/assets/library.h"
#include "engine/physics/physics_world.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr Vec2 HEAVY_GRAVITY{0, 50};  // m/s^2
constexpr double PAD_REACH = 32;      // px

}  // namespace

HigherGravityAreaCollision::HigherGravityAreaCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    aabb = area();
}

void HigherGravityAreaCollision::checkCollision(Hero& hero) {
    Utils::m_world->setGravity(hero.aabb.intersects(aabb) ? HEAVY_GRAVITY : Level::GRAVITY);
}

DownGravityChangerCollision::DownGravityChangerCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    levelCollisionSprite = addToWorld(
        restoresGravity() ? "UpGravityChangerSprite" : "DownGravityChangerSprite", position());
    // With `yPos` 100, a floor pad reaches from 84 to 116 and a ceiling pad from 100 to 132.
    aabb = {xPos, restoresGravity() ? yPos : yPos - PAD_REACH / 2, width, PAD_REACH};
}

void DownGravityChangerCollision::checkCollision(Hero& hero) {
    // A pad whose gravity is already in force does nothing, so a hero who stays on it triggers one
    // flash, not one per frame.
    if (level.NORMAL_GRAVITY == restoresGravity() || !aabb.contains(hero.currentMidPosition)) {
        return;
    }
    level.NORMAL_GRAVITY = restoresGravity();
    Utils::m_world->setGravity(restoresGravity() ? Level::GRAVITY : Vec2{0, -Level::GRAVITY.y});

    ClipPtr light = makeClip("LightGreenParticleSprite");
    light->scaleY = restoresGravity() ? -1 : 1;
    flash(std::move(light));
}

void DownGravityChangerCollision::updateScreenPosition(const Rect& camera) {
    cull(*levelCollisionSprite, aabb, camera);
}

}  // namespace morvane
