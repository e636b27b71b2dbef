#include "game/interfaces/panels/game_title_panel.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/game_utils/easings.h"

namespace morvane {
namespace {

constexpr double JUMP_HEIGHT = 32;       // px
constexpr double BOUNCE_TIME = 0.5;      // s
constexpr double FRAME_TIME = 1.0 / 30;  // s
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
    t_tick = std::min(t_tick + FRAME_TIME, BOUNCE_TIME);
    titleSprite->child("gfxHandle").gotoAndStop(LIT_FRAME);
    titleSprite->y = whole(Easings::easeOutBounce(t_tick, t_start, JUMP_HEIGHT, BOUNCE_TIME));
}

void GameTitlePanel::playAnimation() {
    titleSprite->gotoAndPlay(LIT_FRAME);
    titleSprite->child("gfxHandle").gotoAndStop(LIT_FRAME);
    titleSprite->y -= JUMP_HEIGHT;
    t_tick = 0;
    t_start = titleSprite->y;
    PROGRESSION = Motion::Bouncing;
}

void GameTitlePanel::destroy() {
    titleSprite->removeFromParent();
}

}  // namespace morvane
