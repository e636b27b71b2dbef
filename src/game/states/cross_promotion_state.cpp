/*
 * Decides whether a banner is shown, then shows it centred in a clickable frame with a close
 * button. `enterState` builds from the picture outward, since the frame is sized from the banner
 * and the button is placed from the frame. The frame, the close button and the back key all end in
 * `leave`, which lets only the first of them count and raises `readyToGetOut`.
 */
#include "game/states/cross_promotion_state.h"

#include <utility>

#include "engine/assets/library.h"
#include "engine/display/bitmap.h"
#include "game/game.h"
#include "game/interfaces/panels/cross_promotion_panel.h"
#include "game/interfaces/panels/splash_background.h"
#include "game/interfaces/widgets.h"
#include "game/services/tavrosk_services.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double FRAME_BORDER = 8;      // px
constexpr Vec2 CLOSE_OFFSET{-20, -10};  // px from the frame's top right corner

}  // namespace

bool CrossPromotionState::IsTimeForCrossPromotion() {
    // The order of the tests matters: while the picture is not loaded, the short circuit leaves
    // `checkCrossPromotion` set, so a later call can still decide. After that the chance is used
    // up even if a condition below fails.
    if (!CrossPromotionPanel::IMAGE_LOADED || !std::exchange(checkCrossPromotion, false)) {
        return false;
    }
    const TavroskServices& services = TavroskServices::getInstance();
    if (Utils::CROSS_PROMOTION_SHOWN || !services.IsCrossPromotionAvailable()) {
        return false;
    }
    const TavroskCrossPromotionXML& feed = *services.crossPromotionXML();
    auto& variables = Utils::Slot.gameVariables;
    // With a start of 2, sessions 1 and 2 show no banner and session 3 is the first that can.
    if (variables[GameSlot::VARIABLE_GAME_SESSIONS] <= feed.startCrossPromotion) {
        return false;
    }
    int& counter = variables[GameSlot::VARIABLE_FREQ_CROSS_PROMOTION];
    if (++counter > feed.frequencyCrossPromotion) {
        return false;
    }
    counter = 0;
    Utils::CROSS_PROMOTION_SHOWN = true;
    return true;
}

void CrossPromotionState::enterState(Game& game) {
    container = addScreenContainer();
    background = std::make_shared<SplashBackground>();
    container->addChild(background);

    const ClipPtr banner = makeClip();
    if (CrossPromotionPanel::bannerImage) {
        banner->addChild(std::make_shared<Bitmap>(CrossPromotionPanel::bannerImage));
    }
    banner->placeAt(0.5 * (Utils::WIDTH - banner->width()),
                    0.5 * (Utils::HEIGHT - banner->height()));
    container->addChild(banner);

    // The feed's pictures come in any size, so the frame is stretched to fit.
    const ClipPtr frame = makeClip("CrossPromotionButton2");
    frame->name = "linkButton";
    frame->setPosition({banner->x - FRAME_BORDER, banner->y - FRAME_BORDER});
    // A picture of 300 by 250 gets a frame of 316 by 266, which begins 8 px above and to the left
    // of it.
    frame->setWidth(banner->width() + 2 * FRAME_BORDER);
    frame->setHeight(banner->height() + 2 * FRAME_BORDER);
    container->addChild(frame);

    const ClipPtr close = makeClip("CrossPromotionButton1");
    close->name = "closeButton";
    // Measured after the frame has been stretched, so the button keeps to its corner at any
    // picture size.
    close->setPosition(frame->position() + Vec2{frame->width(), 0} + CLOSE_OFFSET);
    container->addChild(close);

    listeners.push_back(frame->onClick([this] { gotoLink(); }));
    listeners.push_back(close->onClick([this] { closeBanner(); }));
    listeners.push_back(onBackKey([this] { closeBanner(); }));
    game.enterCrossPromotionState();
}

void CrossPromotionState::updateState(Game& game) {
    background->update();
    game.updateCrossPromotionState();
}

void CrossPromotionState::exitState(Game& game) {
    // The handlers capture `this`, so they must not outlive the screen.
    listeners.clear();
    container->removeFromParent();
    game.exitCrossPromotionState();
}

void CrossPromotionState::gotoLink() {
    // A second click, or one after closing, finds `acted` set and does not open the link again.
    if (leave("confirm")) {
        Utils::platform->browser.open(CrossPromotionPanel::linkString);
    }
}

void CrossPromotionState::closeBanner() {
    leave("back");
}

bool CrossPromotionState::leave(std::string_view sound) {
    if (std::exchange(acted, true)) {
        return false;
    }
    readyToGetOut = true;
    SoundSystem::PlaySound(sound);
    return true;
}

}  // namespace morvane
