/*
 * Drives the acid that rises after the climbing hero; y grows downwards, so rising means a smaller
 * yPos. In play, update() waits for the head start and then moves the acid at a speed taken from
 * the gap. After a death, heroDead() has to come first, as it stores the flag and the offset that
 * updateCamera() and isCameraCentered() work with.
 */
#include "game/levels/sewer_routine.h"

#include <array>

#include "engine/assets/asset_error.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"

namespace morvane {
namespace {

constexpr double HEAD_START = 48;  // px that the hero climbs before the acid starts

/// The further behind the acid is, the faster it comes.
struct Pace {
    int gap;       // px below the hero's middle, at least
    double speed;  // px per frame
};
// Must stay sorted from the widest gap down, as the first row that fits wins. A gap of 300 gives 8
// pixels per frame, and one of 20 fits no row and gives CLOSE_SPEED.
constexpr std::array<Pace, 4> PACES{{{480, 16}, {240, 8}, {144, 4}, {32, 1}}};
constexpr double CLOSE_SPEED = 0.5;
constexpr double SUMMIT_SPEED = 1;  // once the camera has reached the top

constexpr double FAR_BELOW_CHECKPOINT = 64;  // px
constexpr double CHECKPOINT_CLEARANCE = 80;  // px
constexpr double DRAIN_SPEED = 10;           // px per frame
constexpr double LIGHT_HEIGHT = 80;          // px above the surface

LevelCollision& findAcid(const Level& level) {
    LevelCollision* acid = level.collisionsManager->getAcidCollision();
    if (!acid) {
        throw AssetError("a sewer's map needs an AcidCollisionArea");
    }
    return *acid;
}

}  // namespace

SewerRoutine::SewerRoutine(Level& level)
    : acidCollision(findAcid(level)),
      level(level),
      acidLight(level.levelStage->child("acidLight")) {}

void SewerRoutine::update() {
    const Hero& hero = *level.hero;
    if (!ACID_COLLISION_IS_MOVING) {
        ACID_COLLISION_IS_MOVING =
            level.scriptManager->heroInitialYPos > hero.currentMidPosition.y + HEAD_START;
    } else if (!hero.dead) {
        acidCollision.yPos -= riseSpeed();
    }
    placeLight();
}

double SewerRoutine::riseSpeed() const {
    if (level.LEVEL_ALREADY_WON) {
        return 0;
    }
    if (level.camera.y <= level.ceilingYPos) {
        return SUMMIT_SPEED;
    }
    const int gap = whole(acidCollision.yPos - level.hero->currentMidPosition.y);
    for (const Pace& pace : PACES) {
        if (gap >= pace.gap) {
            return pace.speed;
        }
    }
    return CLOSE_SPEED;
}

void SewerRoutine::heroDead() {
    HERO_DEAD_BELOW_CHECKPOINT = level.hero->heroDeadAtY > checkpointY() + FAR_BELOW_CHECKPOINT;
    // Lets updateCamera() keep the acid at the same height on the screen while the camera moves.
    acidOffset = acidCollision.yPos - level.camera.y;
}

void SewerRoutine::updateCamera() {
    if (!HERO_DEAD_BELOW_CHECKPOINT) {
        acidCollision.yPos = level.camera.y + acidOffset;
        placeLight();
    }
}

bool SewerRoutine::isCameraCentered() {
    // Each call that returns false lowers the acid by one step, so it must be repeated until the
    // surface is 80 pixels below the checkpoint. Acid 30 pixels above that mark takes three calls,
    // and the fourth returns true.
    if (HERO_DEAD_BELOW_CHECKPOINT || acidCollision.yPos >= checkpointY() + CHECKPOINT_CLEARANCE) {
        return true;
    }
    acidCollision.yPos += DRAIN_SPEED;
    return false;
}

double SewerRoutine::checkpointY() const {
    return level.collisionsManager->currentCheckpoint->yPos;
}

void SewerRoutine::placeLight() {
    acidLight.setPosition({0, acidCollision.yPos - LIGHT_HEIGHT});
}

}  // namespace morvane
