/*
 * Plays a cut-scene in three phases, one step per update, and overwrites the level's camera x
 * after each step. The constructor blocks the hero's actions. The first phase keeps the hero
 * inactive and launches two particles, the second slides the view to the map's left edge and sets
 * the hero loose, and the third keeps the camera centred for a while before it unblocks the
 * actions and raises `destroy`.
 */
#include "game/levels/events/game_intro_event.h"

#include "engine/assets/library.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/interfaces/hud.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

// In frames.
constexpr int LAUNCH_FRAME = 60;
constexpr int WAIT_FRAMES = 90;
constexpr int HOLD_FRAMES = 90;

// From the camera as the level left it: over the hero, at the map's top left.
constexpr Vec2 DROP_START{480, 79};
constexpr Vec2 BURST_AT{480, 81};

constexpr Vec2 DROP_VELOCITY{0, -3};  // px per frame
constexpr double FIRST_CAMERA_X = 224;
constexpr double SCROLL_SPEED = 3;  // px per frame
constexpr double FALL_SPEED = 11;   // m/s

constexpr double FAR_BACKDROP_RATE = 0.2;
constexpr double NEAR_BACKDROP_LIFT = 140;  // px, at most

}  // namespace

GameIntroEvent::GameIntroEvent(Level& level, const GenericScript& /*script*/)
    : LevelEvent(level), cameraXPos(FIRST_CAMERA_X) {
    level.hero->animationManager.performAction(AnimationManager::BlockAction);
}

void GameIntroEvent::update() {
    switch (phase) {
        case Phase::WAIT_TIME:
            wait();
            break;
        case Phase::CAMERA_SCROLL:
            scroll();
            break;
        case Phase::BLOCK_HERO_FLAG:
            hold();
            break;
    }
    // Comes last, so that it applies the x that `scroll` has just set.
    imposeCamera();
}

void GameIntroEvent::wait() {
    if (counter == 0) {
        level.hud->startCutScene();
    }
    level.hero->setActive(false);
    if (++counter > WAIT_FRAMES) {
        phase = Phase::CAMERA_SCROLL;
    } else if (counter == LAUNCH_FRAME) {
        const Vec2 corner = level.camera.topLeft();
        level.particlesManager->pushParticle(
            makeClip("SmallSlimeParticleSprite"),
            {.position = corner + DROP_START, .velocity = DROP_VELOCITY});
        level.particlesManager->pushParticle(
            makeClip("IntroSmallExplosionSprite"),
            {.position = corner + BURST_AT, .velocity = {}, .friction = 0});
    }
}

void GameIntroEvent::scroll() {
    // The clamp makes the test against zero exact: from 224 in steps of 3, x is 2 after 74 frames
    // and 0 on the 75th.
    cameraXPos = std::max(cameraXPos - SCROLL_SPEED, 0.0);
    if (cameraXPos == 0) {
        // `wait` left the counter at 91, with which `hold` would end on its first frame.
        counter = 0;
        phase = Phase::BLOCK_HERO_FLAG;
        level.hero->maxYVel = FALL_SPEED;
        level.hero->setActive(true);
        level.CENTER_CAMERA = true;
    }
}

void GameIntroEvent::hold() {
    if (++counter > HOLD_FRAMES) {
        level.hud->endCutScene();
        level.hero->animationManager.performAction(AnimationManager::UnblockAction);
        level.CENTER_CAMERA = false;
        destroy = true;
    }
}

void GameIntroEvent::imposeCamera() {
    level.camera.x = cameraXPos;
    if (level.camera.y > 0) {
        // At a camera y of 200 the first layer shifts by -40 and the other two by -140, their cap.
        level.layer0Offset = -level.camera.y * FAR_BACKDROP_RATE;
        level.layer1Offset = -std::min(level.camera.y, NEAR_BACKDROP_LIFT);
        level.layer2Offset = level.layer1Offset;
    }
}

}  // namespace morvane
