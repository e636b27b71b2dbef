/*
 * Keeps the sound state in step in three places: the flags in `Utils`, the pair of buttons and the
 * saved record. Both buttons go through `switchSound`, which differs only in the value that it is
 * given.
 */
#include "game/interfaces/panels/sound_hud_panel.h"

#include "engine/assets/library.h"
#include "game/game_utils/save_manager.h"
#include "game/interfaces/widgets.h"
#include "game/levels/level.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {

// The level is kept as a bare pointer and used on a later click, so it must outlive the panel's
// clicks.
SoundHudPanel::SoundHudPanel(Level* level)
    : level(level), splashSound(makeClip("SoundSplashHudSprite")) {
    addChild(splashSound);
    splashSound->setPosition(notchMargin());
    // Each button shows the state that its click ends.
    onButtonClick = splashSound->child("soundOnButton").onClick([this] { switchSound(false); });
    offButtonClick = splashSound->child("soundOffButton").onClick([this] { switchSound(true); });
    showSwitch();
}

void SoundHudPanel::destroy() {
    onButtonClick.cancel();
    offButtonClick.cancel();
    splashSound->removeFromParent();
}

void SoundHudPanel::switchSound(bool on) {
    Utils::MusicOn = Utils::SoundOn = on;
    showSwitch();

    if (on) {
        level ? level->playMusic() : SoundSystem::PlayMusic("menu");
        SoundSystem::PlaySound("select");
    } else {
        SoundSystem::StopMusic(/*atOnce=*/true);
    }

    // Set before `Save`, which writes out `LocalData`.
    SaveManager::LocalData.MusicOn = SaveManager::LocalData.SoundOn = on;
    SaveManager::Save();
}

void SoundHudPanel::showSwitch() {
    // `MusicOn` stands for both flags, as `switchSound` sets them alike. Just one of the buttons
    // shows at a time.
    splashSound->child("soundOnButton").visible = Utils::MusicOn;
    splashSound->child("soundOffButton").visible = !Utils::MusicOn;
}

}  // namespace morvane
