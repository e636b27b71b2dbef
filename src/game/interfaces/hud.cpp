/*
 * Plays the bars' slide from two flags, one for each direction, which `update` turns into one step
 * a frame. `startCutScene` puts the bars just off the screen and transparent, while `endCutScene`
 * only turns the direction round, so they leave from wherever they are. Each slide ends by
 * clearing its own flag and setting the exact end positions.
 */
#include "game/interfaces/hud.h"

#include "engine/assets/library.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr int BAR_HEIGHT = 32;     // px
constexpr int BAR_SPEED = 2;       // px a frame
constexpr double BAR_FADE = 0.08;  // alpha a frame
/// The logical screen is cut to whole pixels, so a sliver of the device screen lies beyond it.
constexpr int BOTTOM_OVERLAP = 2;  // px

}  // namespace

Hud::Hud(const Level& level)
    : level(level),
      hudSprite(makeClip("HudSprite")),
      cutTop(hudSprite->child("cutTop")),
      cutBottom(hudSprite->child("cutBottom")) {
    hudSprite->setScale(Utils::GFX_SCALE);
    hudSprite->touchEnabled = false;  // the bars lie over the controls, which stay in use
    Utils::rootMovie->addChild(hudSprite);

    for (Clip* bar : {&cutTop, &cutBottom}) {
        bar->setWidth(Utils::WIDTH + 1);
        bar->visible = false;
    }
    cutBottom.y = Utils::HEIGHT + 1;
    cutBottom.setHeight(cutBottom.height() + BOTTOM_OVERLAP);
}

void Hud::startCutScene() {
    CUTSCENE_ON = true;
    CUTSCENE_IN_FLAG = true;
    CUTSCENE_OUT_FLAG = false;
    cutTop.alpha = cutBottom.alpha = 0;
    cutTop.visible = cutBottom.visible = true;
    cutTop.y = -BAR_HEIGHT;
    cutBottom.y = Utils::HEIGHT;
}

void Hud::endCutScene() {
    CUTSCENE_IN_FLAG = false;
    CUTSCENE_OUT_FLAG = true;
}

void Hud::update() {
    // The flags stay as they are, so a slide that was cut short goes on from the same place once
    // updates run again.
    if (level.FREEZE_FLAG || level.LEVEL_WON_FLAG) {
        return;
    }
    if (CUTSCENE_IN_FLAG) {
        slideIn();
    } else if (CUTSCENE_OUT_FLAG) {
        slideOut();
    }
}

void Hud::deleteHud() {
    hudSprite->removeFromParent();
}

void Hud::slideIn() {
    hudSprite->bringToFront();
    // Sixteen steps of 2 px take the top bar from -32 to 0, and the seventeenth call clears the
    // flag.
    if (cutTop.y < 0) {
        cutTop.y += BAR_SPEED;
        cutBottom.y -= BAR_SPEED;
    } else {
        CUTSCENE_IN_FLAG = false;
        cutTop.y = 0;
        cutBottom.y = Utils::HEIGHT - BAR_HEIGHT;
    }
    cutTop.alpha = cutBottom.alpha = cutTop.alpha < 1 ? cutTop.alpha + BAR_FADE : 1;
}

void Hud::slideOut() {
    // Cleared on the first step out, not the last, so whoever reads it sees the cut-scene as over
    // while the bars are still leaving.
    CUTSCENE_ON = false;
    if (cutTop.y > -BAR_HEIGHT) {
        cutTop.y -= BAR_SPEED;
        cutBottom.y += BAR_SPEED;
    } else {
        CUTSCENE_OUT_FLAG = false;
        cutTop.y = -BAR_HEIGHT;
        cutBottom.y = Utils::HEIGHT + 1;
    }
    cutTop.alpha = cutBottom.alpha = cutTop.alpha > 0 ? cutTop.alpha - BAR_FADE : 0;
}

}  // namespace morvane
