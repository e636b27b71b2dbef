/*
 * Fades in a shadow, then fades in the logo while it climbs from the shadow's place to the middle
 * of the screen. Both fades share fadeCounter, which is why they run one after the other, while
 * the climb has its own counter. A tap and the back key go through the same TapToSkip to raise
 * GET_OUT_FLAG.
 */
#include "game/states/logo_state.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/game.h"
#include "game/interfaces/widgets.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr Vec2 LOGO_AREA{182, 290};  // art pixels that must fit the screen
constexpr double SMALLEST_SCALE = 0.5;
constexpr double RISE = 5;         // art pixels from the shadow up to the logo
constexpr double FADE_STEP = 0.3;  // alpha
// Updates from one step to the next.
constexpr int SHADOW_FADE_WAIT = 4;
constexpr int LOGO_FADE_WAIT = 3;
constexpr int RISE_WAIT = 2;

double logoScale() {
    const double fit =
        std::min(Utils::SCREEN_WIDTH / LOGO_AREA.x, Utils::SCREEN_HEIGHT / LOGO_AREA.y);
    // A 400 by 700 screen gives ratios of about 2.2 and 2.4; the smaller one counts, and the scale
    // is 2. A screen too small for the area gets one half.
    return fit < 1 ? SMALLEST_SCALE : whole(fit);
}

}  // namespace

void LogoState::enterState(Game& game) {
    container = makeClip();
    Utils::rootMovie->addChild(container);
    scale = logoScale();

    const ClipPtr background = makeClip("LogoBackground");
    background->setWidth(Utils::SCREEN_WIDTH);
    background->setHeight(Utils::SCREEN_HEIGHT);
    container->addChild(background);
    shadow = addLogoClip("TavroskLogoShadow");
    logo = addLogoClip("TavroskLogo");

    skip.listen([this] { GET_OUT_FLAG = true; });
    keyListener = onBackKey([this] { skip.onClick(); });
    game.enterLogoState();
}

void LogoState::updateState(Game& game) {
    skip.countUpdate();
    if (skip.updates() == 1) {
        SoundSystem::PlaySound("logo");
    }
    ++fadeCounter;
    if (shadow->alpha < 1) {
        fadeInShadow();
    } else {
        raiseLogo();
    }
    game.updateLogoState();
}

void LogoState::exitState(Game& game) {
    skip.stopListening();
    keyListener.cancel();
    container->removeFromParent();
    game.exitLogoState();
}

ClipPtr LogoState::addLogoClip(std::string_view symbol) {
    ClipPtr clip = makeClip(symbol);
    clip->setPosition({0.5 * Utils::SCREEN_WIDTH, 0.5 * Utils::SCREEN_HEIGHT + RISE * scale});
    clip->setScale(scale);
    clip->alpha = 0;
    container->addChild(clip);
    return clip;
}

void LogoState::fadeInShadow() {
    if (fadeCounter >= SHADOW_FADE_WAIT) {
        // Four steps reach full alpha: 0.3, 0.6, 0.9, then 1 by the cap.
        shadow->alpha = std::min(shadow->alpha + FADE_STEP, 1.0);
        // The logo's first step follows the shadow's last at once.
        fadeCounter = shadow->alpha < 1 ? 0 : LOGO_FADE_WAIT;
    }
}

void LogoState::raiseLogo() {
    if (fadeCounter >= LOGO_FADE_WAIT) {
        fadeCounter = 0;
        logo->alpha = std::min(logo->alpha + FADE_STEP, 1.0);
    }
    if (++riseCounter >= RISE_WAIT) {
        riseCounter = 0;
        // One art pixel every second update, so five steps take ten updates, in which the fade
        // ends as well. The cap stops the logo at the centre.
        logo->y = std::max(logo->y - scale, 0.5 * Utils::SCREEN_HEIGHT);
    }
}

}  // namespace morvane
