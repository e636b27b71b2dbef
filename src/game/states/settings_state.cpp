/*
 * Shows the credits and the sound controls until the player asks to go back. enterState builds the
 * clips and listeners, updateState animates them, and exitState takes them down again. Leaving
 * only raises readyToGetOut and plays a sound; the class never switches screens itself.
 */
#include "game/states/settings_state.h"

#include <algorithm>

#include "engine/assets/library.h"
#include "engine/display/text_field.h"
#include "game/game.h"
#include "game/interfaces/panels/sound_hud_panel.h"
#include "game/interfaces/panels/splash_background.h"
#include "game/interfaces/panels/waving_title.h"
#include "game/interfaces/widgets.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr int PULSE_HOLD = 90;      // frames before the names start to fade
constexpr int PULSE_STEP_WAIT = 2;  // frames between two steps of the fade
constexpr double PULSE_STEP = 0.3;  // alpha

}  // namespace

void SettingsState::enterState(Game& game) {
    container = addScreenContainer();
    menuBackgroundPanel = std::make_shared<SplashBackground>();
    container->addChild(menuBackgroundPanel);

    creditsBackground = makeClip("CreditsBackground");
    creditsBackground->placeAt(0.5 * Utils::WIDTH, 0.5 * Utils::HEIGHT);
    // Has to agree with PROGRESSION, which begins at FadeIn.
    creditsBackground->child("creditsNames").alpha = 0;
    creditsBackground->textField("versionText").text = Utils::ANDROID_VERSION_STRING;
    container->addChild(creditsBackground);

    soundHudPanel = std::make_shared<SoundHudPanel>();
    container->addChild(soundHudPanel);

    backClick = creditsBackground->child("backButton").onClick([this] {
        // The button answers a single click; the key listener stays until exitState.
        backClick.cancel();
        leave();
    });
    keyListener = onBackKey([this] { leave(); });

    game.enterSettingsState();
}

void SettingsState::updateState(Game& game) {
    menuBackgroundPanel->update();
    pulseNames();
    waveTitle(*creditsBackground, sinCounter);
    game.updateSettingsState();
}

void SettingsState::exitState(Game& game) {
    keyListener.cancel();
    backClick.cancel();
    soundHudPanel->destroy();
    container->removeFromParent();
    game.exitSettingsState();
}

void SettingsState::leave() {
    readyToGetOut = true;
    SoundSystem::PlaySound("back");
}

void SettingsState::pulseNames() {
    // The hold short-circuits, so counter_2 stands still until update 90. From there each step
    // costs two skipped updates: the steps of a phase fall on updates 92, 95, 98 and 101.
    if (++counter_1 < PULSE_HOLD || counter_2++ < PULSE_STEP_WAIT) {
        return;
    }
    counter_2 = 0;

    const bool fadingIn = PROGRESSION == Pulse::FadeIn;
    double& alpha = creditsBackground->child("creditsNames").alpha;
    alpha = std::clamp(alpha + (fadingIn ? PULSE_STEP : -PULSE_STEP), 0.0, 1.0);
    // The clamp ends on exactly 0 or 1, so the equality is reached although 0.3 does not divide 1:
    // fading in goes 0.3, 0.6, 0.9, 1.
    if (alpha == (fadingIn ? 1 : 0)) {
        PROGRESSION = fadingIn ? Pulse::FadeOut : Pulse::FadeIn;
        counter_1 = 0;
    }
}

}  // namespace morvane
