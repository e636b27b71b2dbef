/*
 * Shared helpers for screens: containers scaled by `GFX_SCALE`, edge margins that apply just where
 * `IS_IPHONE_X` holds, button dimming, back key subscriptions, and a lamp flicker whose state
 * lives in the clips themselves.
 */
#include "game/interfaces/widgets.h"

#include "game/utils.h"

namespace morvane {
namespace {

constexpr Vec2 NOTCH_MARGIN{24, 4};  // px
constexpr double DISABLED_ALPHA = 0.5;
constexpr double LIGHT_1_DIMMED = 0.95;
constexpr double LIGHT_2_DIMMED = 0.9;

}  // namespace

ClipPtr addScreenContainer() {
    ClipPtr container = makeClip();
    container->setScale(Utils::GFX_SCALE);
    Utils::rootMovie->addChild(container);
    return container;
}

Vec2 notchMargin() {
    return Utils::IS_IPHONE_X ? NOTCH_MARGIN : Vec2{};
}

void setEnabled(DisplayObject& button, bool enabled) {
    button.touchEnabled = enabled;
    button.alpha = enabled ? 1 : DISABLED_ALPHA;
}

Subscription onBackKey(std::function<void()> handler) {
    return Utils::rootStage->keyDown.subscribe([handler = std::move(handler)](int key) {
        if (key == KEY_BACK) {
            handler();
        }
    });
}

void flickerLamps(const Clip& scene) {
    // The alpha of `light_1` is the whole state: 1 turns to 0.95, then back to 1, and `light_2`
    // follows it between 1 and 0.9.
    Clip& first = scene.child("light_1");
    const bool dim = first.alpha >= 1;
    first.alpha = dim ? LIGHT_1_DIMMED : 1;
    scene.child("light_2").alpha = dim ? LIGHT_2_DIMMED : 1;
}

}  // namespace morvane
