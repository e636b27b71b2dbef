/*
 * Lifts the logo in a single step and lets `update` ease it back down, frame by frame. Until
 * `playAnimation` has set up the bounce, `update` leaves the logo alone.
 */
#include "game/interfaces/panels/game_title_panel.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/game_utils/easings.h"

namespace morvane {
namespace {

constexpr double JUMP_HEIGHT = 32;   // px
constexpr double BOUNCE_TIME = 0.5;  // s
constexpr int LIT_FRAME = 2;

}  // namespace

GameTitlePanel::GameTitlePanel() : titleSprite(makeClip("SplashTitle")) {
    titleSprite->gotoAndStop(1);
    addChild(titleSprite);
}

void GameTitlePanel::update() {
    if (PROGRESSION == Motion::Resting) {
        return;
    }
    bounce.advance();
    titleSprite->child("gfxHandle").gotoAndStop(LIT_FRAME);
    titleSprite->y = whole(Easings::easeOutBounce(bounce.t, bounce.b, bounce.c, bounce.d));
}

void GameTitlePanel::playAnimation() {
    titleSprite->gotoAndPlay(LIT_FRAME);
    titleSprite->child("gfxHandle").gotoAndStop(LIT_FRAME);
    titleSprite->y -= JUMP_HEIGHT;
    // Taken after the lift, so the ease starts at the raised height and ends where the logo stood:
    // from y 100 it starts at 68 and covers 32 px back to 100.
    bounce = {.b = titleSprite->y, .c = JUMP_HEIGHT, .d = BOUNCE_TIME};
    PROGRESSION = Motion::Bouncing;
}

void GameTitlePanel::destroy() {
    titleSprite->removeFromParent();
}

}  // namespace morvane
