#include "game/interfaces/panels/menu_background.h"

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/interfaces/widgets.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double HOP_SPEED = 0.2;  // rad a frame
constexpr double HOPS = 4;
constexpr double HOP_SWAY = 16;     // px to either side
constexpr double HOP_HEIGHT = 32;   // px
constexpr double SQUASH_BELOW = 8;  // px above the floor

// Frames of rest, each one of two.
constexpr int FIRST_REST[] = {15, 45};
constexpr int LATER_REST[] = {60, 90};

/// The frames of `SplashSlimeSprite`.
enum Pose { RESTING = 1, SQUASHED, STRETCHED };

int oneOf(const int (&choices)[2]) {
    return choices[randomUnit() < 0.5 ? 0 : 1];
}

}  // namespace

MenuBackground::MenuBackground()
    : panel(makeClip("MenuBackgroundSprite")),
      shadow(makeClip("SplashSlimeShadow")),
      slime(makeClip("SplashSlimeSprite")) {
    addChild(panel);
    addChild(shadow);
    addChild(slime);

    RAND_COUNTER_1 = oneOf(FIRST_REST);
    // A tablet lowers the slime but keeps the phone's x: 0.575 W from the middle would put it
    // past the right edge of the screen.
    slime_xPos = whole(0.85 * Utils::WIDTH - 0.5 * Utils::WIDTH) - whole(notchMargin().x);
    slime_yPos = whole((Utils::IS_IPAD ? 0.9 : 0.8) * Utils::HEIGHT - 0.5 * Utils::HEIGHT);
    placeSlime();
}

void MenuBackground::update() {
    flickerLamps(*panel);
    if (RAND_COUNTER_1-- < 0) {
        hop();
    }
    placeSlime();
}

void MenuBackground::setSmallScreen() {
    slime_xPos = whole(1.1 * Utils::WIDTH - 0.5 * Utils::WIDTH);
    placeSlime();
}

void MenuBackground::hop() {
    sin_counter_1 += HOP_SPEED;
    if (sin_counter_1 >= HOPS * PI) {
        sin_counter_1 = 0;
        RAND_COUNTER_1 = oneOf(LATER_REST);
    }
}

void MenuBackground::placeSlime() {
    const double swing = std::sin(sin_counter_1);
    const double lift = HOP_HEIGHT * std::abs(swing);
    slime->placeAt(slime_xPos + HOP_SWAY * swing, slime_yPos - lift);
    slime->gotoAndStop(lift == 0 ? RESTING : lift < SQUASH_BELOW ? SQUASHED : STRETCHED);
    shadow->placeAt(slime->x, slime_yPos);
}

}  // namespace morvane
