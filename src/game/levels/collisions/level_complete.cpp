/*
 * The first touch latches the win, shows the dots and flashes a light; update then counts frames
 * until it tells the level that it is completed. The visibility of the dots doubles as the sign
 * that they have been started.
 */
#include "game/levels/collisions/level_complete.h"

#include "engine/assets/library.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr Rect TOUCH_BOX{16, -16, 16, 48};
constexpr Rect CULL_BOX{-16, -16, 64, 64};
constexpr int END_DELAY = 30;  // frames
constexpr int DOTS_START_FRAME = 15;

}  // namespace

LevelCompleteCollision::LevelCompleteCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    levelCollisionSprite = addToWorld("LevelCompleteSpotSprite", position());
    dots().visible = false;
    // At position 100, 200 the hero must reach into x 116 to 132, y 184 to 232.
    aabb = boxAt(TOUCH_BOX);
}

void LevelCompleteCollision::update() {
    // The count stays at 0 until the touch; the 30th update after it ends the level.
    if (alreadyCollided && ++levelEndDelay >= END_DELAY) {
        level.completed();
    }
    cull(*levelCollisionSprite, boxAt(CULL_BOX), level.camera);
}

void LevelCompleteCollision::checkCollision(Hero& hero) {
    if (alreadyCollided || !hero.aabb.intersects(aabb)) {
        return;
    }
    alreadyCollided = true;
    dots().visible = true;
    dots().gotoAndPlay(DOTS_START_FRAME);
    level.LEVEL_ALREADY_WON = true;
    flash(makeClip("LightParticleSprite"));
}

void LevelCompleteCollision::stopSprite() {
    if (dots().visible) {
        dots().stop();
    }
}

void LevelCompleteCollision::playSprite() {
    // Dots still hidden are left alone, so resuming before the touch does not start them.
    if (dots().visible) {
        dots().play();
    }
}

}  // namespace morvane
