/*
 * Runs a fade in two halves on one panel, as `game.fadingOut` directs. Entering with it set
 * creates the panel, transparent; entering with it clear reuses that panel at full opacity, so the
 * covering half must come first. Each half steps the opacity to its end and then tells `Game`,
 * through `FADE_OUT_FLAG` or `removeFader`.
 */
#include "game/states/fading/fade_state.h"

#include <algorithm>

#include "engine/assets/library.h"
#include "game/game.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double OPAQUE = 100;  // percent

}  // namespace

void FadeState::enterState(Game& game) {
    if (game.fadingOut) {
        panel = makeClip(style.panel);
        panel->setWidth(Utils::SCREEN_WIDTH + style.overhang);
        panel->setHeight(Utils::SCREEN_HEIGHT + style.overhang);
        Utils::rootMovie->addChild(panel);
    }
    frames = 0;
    opacity = game.fadingOut ? 0 : OPAQUE;
    panel->alpha = opacity / OPAQUE;
    panel->bringToFront();
}

void FadeState::updateState(Game& game) {
    // Anything added on top since the last frame would otherwise cover the panel.
    panel->bringToFront();

    const Pace& pace = game.fadingOut ? style.out : style.in;
    const int paced = ++frames - pace.delay;
    // With a delay of 1 and a period of 2, steps fall on frames 3, 5, 7 and so on.
    if (paced <= 0 || paced % pace.period != 0) {
        return;
    }
    // Clamping makes the exact comparisons below hold: in steps of 16 the sixth gives 96, and the
    // seventh gives 100, not 112.
    opacity = std::clamp(opacity + (game.fadingOut ? pace.step : -pace.step), 0.0, OPAQUE);
    panel->alpha = opacity / OPAQUE;

    if (opacity == OPAQUE) {
        game.FADE_OUT_FLAG = true;
    } else if (opacity == 0) {
        game.removeFader();
    }
}

void FadeState::exitState(Game& /*game*/) {
    panel->removeFromParent();
    panel.reset();
}

}  // namespace morvane
