/*
 * A checkpoint acts once. The hero's first touch makes it the last checkpoint and starts its
 * light, which `update` then fades in. The starting one is lit from the beginning and registers
 * itself in its first update, so touching it later does nothing.
 */
#include "game/levels/collisions/checkpoint.h"

#include "game/entities/hero.h"
#include "game/levels/collisions/collision_type.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr Rect TOUCH_BOX{0, -32, 48, 48};
constexpr Vec2 RESTORE_OFFSET{24, -16};  // px from the checkpoint's point
constexpr double LIGHT_FADE_STEP = 0.1;  // per frame
constexpr int LIGHT_ON_FRAME = 105;

}  // namespace

CheckpointCollision::CheckpointCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script),
      startingCheckpointFlag(script.type == CollisionType::FirstCheckpoint) {
    levelCollisionSprite = addToWorld("CheckpointTile", position());
    light().alpha = startingCheckpointFlag ? 1 : 0;
    aabb = boxAt(TOUCH_BOX);
}

Vec2 CheckpointCollision::restorePointOf(Vec2 placed) {
    // A checkpoint placed at (100, 200) gives (124, 184), which is midway across its 48 px touch
    // box.
    return placed + RESTORE_OFFSET;
}

void CheckpointCollision::update() {
    if (startingCheckpointFlag) {
        startingCheckpointFlag = false;
        alreadyCollided = true;
        level.collisionsManager->updateLastCheckpoint(*this);
    }
    if (lightUp) {
        // The cap brings the alpha to exactly 1, which is what ends the fade.
        light().alpha = std::min(light().alpha + LIGHT_FADE_STEP, 1.0);
        lightUp = light().alpha < 1;
    }
    cull(*levelCollisionSprite, aabb, level.camera);
}

void CheckpointCollision::checkCollision(Hero& hero) {
    if (alreadyCollided || !hero.aabb.intersects(aabb)) {
        return;
    }
    level.collisionsManager->updateLastCheckpoint(*this);
    level.collisionsManager->lightUpCheckpoint();
    alreadyCollided = true;
    lightUp = true;
    light().gotoAndPlay(LIGHT_ON_FRAME);
    level.burnNullScripts();
}

}  // namespace morvane
