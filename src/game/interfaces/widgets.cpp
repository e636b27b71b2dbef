#include "game/interfaces/widgets.h"

#include "game/utils.h"

namespace morvane {
namespace {

constexpr Vec2 NOTCH_MARGIN{24, 4};  // px
constexpr double DISABLED_ALPHA = 0.5;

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

}  // namespace morvane
