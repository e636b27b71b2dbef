/*
 * Pages through the levels one at a time, lets the player pick a skin, and ends with either a
 * level to play or the way back. The handlers set up by listen() change currentLevel or the save
 * slot, and refresh() redraws the panel from both, so it has to follow each change of level.
 * Leaving is only signalled: play() and goBack() raise choiceMade and the screen stays up until
 * exitState(). Paging does not touch Utils::CurrentLevel, which takes the shown level in play().
 */
#include "game/states/level_selection_state.h"

#include <algorithm>
#include <string>

#include "engine/assets/library.h"
#include "game/game.h"
#include "game/game_utils/save_manager.h"
#include "game/interfaces/panels/splash_background.h"
#include "game/interfaces/panels/waving_title.h"
#include "game/interfaces/widgets.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr int PANEL_FRAME = 2;  // the one with the skin selector
constexpr int LOCK_FRAME = 1;   // of the counter; the level numbers follow it

// The skin selector, in px.
constexpr int SELECTOR_FIRST_X = -110;
constexpr int SKIN_SPACING = 32;
constexpr int SELECTOR_RIM = 2;

constexpr int DISKS_FOR_BADGE = 57;
constexpr int BADGE_UNEARNED_FRAME = 1;
constexpr int BADGE_FRAME = 2;
constexpr int BADGE_CHINESE_FRAME = 3;

int badgeFrame() {
    if (Utils::Slot.itemsTaken(Utils::LAST_LEVEL) < DISKS_FOR_BADGE) {
        return BADGE_UNEARNED_FRAME;
    }
    return Utils::Lang == "_zh" ? BADGE_CHINESE_FRAME : BADGE_FRAME;
}

}  // namespace

void LevelSelectionState::enterState(Game& game) {
    container = addScreenContainer();
    menuBackgroundPanel = std::make_shared<SplashBackground>();
    container->addChild(menuBackgroundPanel);

    levelSelectionBackground = makeClip("LevelSelectionBackground");
    levelSelectionBackground->placeAt(0.5 * Utils::WIDTH, 0.5 * Utils::HEIGHT);
    levelSelectionBackground->gotoAndStop(PANEL_FRAME);
    container->addChild(levelSelectionBackground);

    // A seasonal number starts over at level 1; the clamp alone would land on the last ordinary
    // level.
    if (Utils::CurrentLevel >= Utils::FIRST_SEASONAL_LEVEL) {
        Utils::CurrentLevel = 1;
    }
    currentLevel = std::clamp(Utils::CurrentLevel, 1, Utils::LAST_LEVEL);
    // Skin 0 puts the selector at -110 and skin 1 at -78. chooseSkin() works from the clicked
    // button instead, so the constants have to match the buttons' layout.
    levelSelectionBackground->child("skinSelector").x =
        SELECTOR_FIRST_X + SKIN_SPACING * Utils::Slot.gameVariables[GameSlot::VARIABLE_SKIN];
    Utils::ResetGameplay();

    listen();
    refresh();
    game.enterLevelSelectionState();
}

void LevelSelectionState::updateState(Game& game) {
    menuBackgroundPanel->update();
    waveTitle(*levelSelectionBackground, sinCounter);
    game.updateLevelSelectionState();
}

void LevelSelectionState::exitState(Game& game) {
    listeners.clear();
    container->removeFromParent();
    game.exitLevelSelectionState();
}

void LevelSelectionState::listen() {
    const Clip& panel = *levelSelectionBackground;
    listeners.push_back(panel.child("sxButton").onClick([this] { turnPage(-1); }));
    listeners.push_back(panel.child("dxButton").onClick([this] { turnPage(1); }));
    listeners.push_back(panel.child("playButton").onClick([this] { play(); }));
    for (int skin = 0; skin <= GameSlot::LAST_SKIN; ++skin) {
        Clip& button = panel.child("skin_" + std::to_string(skin));
        // The skin is copied because the loop goes on changing it; the button is a reference into
        // the panel, which this state holds.
        listeners.push_back(button.onClick([this, skin, &button] { chooseSkin(skin, button); }));
    }
    listeners.push_back(onBackKey([this] { goBack(); }));
}

void LevelSelectionState::refresh() {
    const Clip& panel = *levelSelectionBackground;
    const int index = currentLevel - 1;
    const bool unlocked = Utils::Slot.levelUnlocked[index];

    // The disabled arrows are what keeps currentLevel between 1 and LAST_LEVEL, as turnPage() adds
    // its step without a check.
    setEnabled(panel.child("sxButton"), currentLevel > 1);
    setEnabled(panel.child("dxButton"), currentLevel < Utils::LAST_LEVEL);
    setEnabled(panel.child("playButton"), unlocked);

    // Level 5 shows frame 6 when unlocked, frame 1 when locked.
    panel.child("levelCounter").gotoAndStop(unlocked ? LOCK_FRAME + currentLevel : LOCK_FRAME);
    for (int disk = 0; disk < GameSlot::ITEMS_PER_LEVEL; ++disk) {
        // Each disk is one bit of the level's saved number: 3 means that disks 0 and 1 were taken.
        panel.child("gems.cake_" + std::to_string(disk)).visible =
            unlocked && (Utils::Slot.levelItems[index] & 1 << disk) != 0;
    }
    panel.child("levelPerfect").visible = Utils::Slot.doorUnlocked[index];

    Clip& badge = panel.child("allSnacksCollected");
    badge.visible = currentLevel == Utils::LAST_LEVEL;
    badge.gotoAndStop(badgeFrame());
}

void LevelSelectionState::turnPage(int step) {
    SoundSystem::PlaySound("back");
    currentLevel += step;
    refresh();
}

void LevelSelectionState::play() {
    SoundSystem::PlaySound("confirm");
    choiceMade = true;
    Utils::CurrentLevel = currentLevel;
    // The first variable counts levels from 0, the second from 1: playing level 4 stores 3 and 4.
    Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = currentLevel - 1;
    Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED] = currentLevel;
    SaveManager::SaveSlot();
}

void LevelSelectionState::goBack() {
    SoundSystem::PlaySound("back");
    // With getBackFlag down, choiceMade means play. Nothing is saved on this way out.
    choiceMade = true;
    getBackFlag = true;
}

void LevelSelectionState::chooseSkin(int skin, const Clip& button) {
    levelSelectionBackground->child("skinSelector")
        .setPosition({button.x - SELECTOR_RIM, button.y - SELECTOR_RIM});
    SoundSystem::PlaySound("select");
    Utils::Slot.gameVariables[GameSlot::VARIABLE_SKIN] = skin;
    SaveManager::SaveGameVariables();
}

}  // namespace morvane
