/*
 * Hosts one run of a level and lays the pause, rating and level-complete panels over it. An update
 * runs the level, answers at most one pending request, then advances the panels. Requests are
 * flags on Utils or on the level, and FREEZE_FLAG holds them back while one is being dealt with;
 * the pause and rating panels lower it when they have fully closed. Leaving is only signalled
 * through levelEnd and choice, so updates go on until exitState().
 */
#include "game/states/level_state.h"

#include <string>

#include "engine/assets/library.h"
#include "game/game.h"
#include "game/game_utils/achievements_manager.h"
#include "game/game_utils/save_manager.h"
#include "game/interfaces/panels/sound_hud_panel.h"
#include "game/interfaces/panels/waving_title.h"
#include "game/interfaces/sound_hud.h"
#include "game/interfaces/widgets.h"
#include "game/levels/level.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

using Motion = SlidingPanel::Motion;

constexpr int RATE_REQUEST_CYCLE = 3;  // one request in so many opens the panel
constexpr int RATE_COUNTER_CYCLE = 4;
constexpr int RATE_TITLE_GAP = 4;  // letters in the heading's first word
constexpr int MAX_STARS = 5;
constexpr int STARS_FOR_STORE_PAGE = 4;
constexpr int EMPTY_STAR_FRAME = 1;
constexpr int FILLED_STAR_FRAME = 2;

constexpr int LEVEL_COMPLETE_REST = 75;  // frames
constexpr double EARLIER_DISK_ALPHA = 0.5;

struct DiskAchievement {
    int disks;
    std::string_view key;
};

constexpr DiskAchievement DISK_ACHIEVEMENTS[] = {
    {15, "morvane2_2"},
    {30, "morvane2_3"},
    {45, "morvane2_4"},
};

/// The ordinary level being played. A number that names none plays level 1.
int playedLevel() {
    const int number = Utils::CurrentLevel;
    return number >= 1 && number <= Utils::LAST_LEVEL ? number : 1;
}

}  // namespace

// The header only declares Level, and unique_ptr needs the whole type where it is destroyed, so
// both are defined here.
LevelState::LevelState() = default;
LevelState::~LevelState() = default;

void LevelState::enterState(Game& game) {
    // Comes first because the sound panel below is given a pointer to the level.
    level = createLevel(Utils::CurrentLevel, game.stageSource);

    hudContainer = addScreenContainer();
    whiteHudPanel = makeClip("WhiteHudPanel");
    soundHudPanel = std::make_shared<SoundHudPanel>(level.get());
    createPausePanel();
    createRatePanel();
    keyListener = Utils::rootStage->keyDown.subscribe([this](int key) { onKeyDown(key); });

    game.enterLevelState();
}

void LevelState::updateState(Game& game) {
    // A checkpoint being restored goes on even during a pause, since the level itself has to
    // finish it. FREEZE_FLAG is not tested here: behind the rating and level-complete panels the
    // level still updates.
    if (!Utils::PauseOn || level->RESTORE_CHECKPOINT_FLAG) {
        level->update();
    }
    // Read after the level's update, so a request raised there is answered in the same frame.
    if (!level->FREEZE_FLAG) {
        answerRequests();
    }
    updatePausePanel();
    updateRatePanel();
    updateLevelCompletePanel();

    game.updateLevelState();
}

void LevelState::exitState(Game& game) {
    level->exitLevel();
    keyListener.cancel();

    soundHudPanel->destroy();
    hudContainer->removeFromParent();
    pausePanel.reset();
    ratePanel.reset();
    levelCompletePanel.reset();
    // Released after the sound panel has been destroyed, because that panel was given a pointer to
    // the level.
    level.reset();

    game.exitLevelState();
}

void LevelState::leave(int to) {
    levelEnd = true;
    choice = to;
}

void LevelState::onKeyDown(int key) {
    if (key != KEY_BACK) {
        return;
    }
    if (ratePanel->isStaying()) {
        dismissRatePanel();
    } else if (levelCompletePanel && levelCompletePanel->motion() == Motion::Entering) {
        return;
    } else if (pausePanel->isStaying()) {
        closePausePanel();
    } else {
        // Only raises the request; answerRequests() opens the panel, and not while the level is
        // frozen.
        Utils::PauseOn = true;
    }
}

// The order of the branches is the priority. Nothing here lowers the flags that lose, so a rating
// request that meets a pause waits until the pause panel has closed.
void LevelState::answerRequests() {
    if (Utils::PauseOn) {
        openPausePanel();
    } else if (Utils::AdsOn) {
        answerRateRequest();
    } else if (level->RESTORE_CHECKPOINT_FLAG) {
        freezePlayer();  // the level lifts this itself, when the hero is back
    } else if (level->LEVEL_WON_FLAG && POPUP_LEVEL_COMPLETE_ONCE) {
        winLevel();
    }
}

// Whoever calls this must see to the release. The pause and rating panels do it on closing; after
// a win the freeze stays, as the run is over.
void LevelState::freezePlayer() {
    level->FREEZE_FLAG = true;
    level->deactive();
}

// The pause panel.

void LevelState::createPausePanel() {
    pausePanel.emplace("PausePanel", *hudContainer, whiteHudPanel);
    pausePanel->onClick("continueButton", [this] { closePausePanel(); });
    pausePanel->onClick("repeatLevelButton", [this] {
        SoundSystem::PlaySound("confirm");
        Utils::ResetGameplay();
        leave(CHOICE_REPEAT);
    });
    pausePanel->onClick("levelSelectionButton", [this] {
        SoundSystem::PlaySound("back");
        leave(CHOICE_LEVEL_SELECTION);
    });
    pausePanel->onClick("backToTitleButton", [this] {
        SoundSystem::PlaySound("back");
        leave(CHOICE_TITLE);
    });
}

void LevelState::openPausePanel() {
    level->stopAllSprites();
    freezePlayer();
    pausePanel->open();
    hudContainer->addChild(soundHudPanel);
    soundHudPanel->visible = true;
    SoundSystem::PlaySound("select");
}

// Only starts the slide out. Play resumes in updatePausePanel() once the panel is closed.
void LevelState::closePausePanel() {
    SoundSystem::PlaySound("confirm");
    pausePanel->close();
}

void LevelState::updatePausePanel() {
    if (pausePanel->motion() == Motion::Closed) {
        return;
    }
    if (pausePanel->motion() == Motion::Exiting) {
        soundHudPanel->visible = false;
    }
    waveTitle(*pausePanel->clip, sinCounter);
    pausePanel->update();

    // A panel closed at the start of the update has already returned above, so this holds just in
    // the update that ends the slide, and play resumes once.
    if (pausePanel->motion() == Motion::Closed) {
        Utils::PauseOn = false;
        level->FREEZE_FLAG = false;
        level->playAllSprites();
    }
}

// The rating panel.

void LevelState::createRatePanel() {
    ratePanel.emplace("RatePanel", *hudContainer, whiteHudPanel);
    for (int stars = 1; stars <= MAX_STARS; ++stars) {
        // The star number is copied, so each button keeps its own.
        ratePanel->onClick("starButton" + std::to_string(stars), [this, stars] {
            SoundSystem::PlaySound("confirm");
            setRating(stars);
        });
    }
    ratePanel->onClick("rateButton", [this] { submitRating(); });
    ratePanel->onClick("backToTitleButton", [this] { dismissRatePanel(); });
}

void LevelState::answerRateRequest() {
    // Lowered whether or not the panel opens, so one request is counted once.
    Utils::AdsOn = false;
    if (Utils::AdsCounter == 0) {
        freezePlayer();
        int& showings = Utils::Slot.gameVariables[GameSlot::VARIABLE_RATE_COUNTER];
        // Runs 0, 1, 2, 3 and back to 0, and is saved with each showing.
        showings = showings >= RATE_COUNTER_CYCLE - 1 ? 0 : showings + 1;
        SaveManager::SaveGameVariables();
        ratePanel->open();
        // Clears the stars of an earlier showing and disables the rate button until a star is
        // chosen.
        setRating(0);
    }
    // The panel opens at count 0, so starting there the first and fourth requests open it and the
    // two between just count.
    if (++Utils::AdsCounter >= RATE_REQUEST_CYCLE) {
        Utils::AdsCounter = 0;
    }
}

void LevelState::setRating(int stars) {
    rating = stars;
    for (int star = 1; star <= MAX_STARS; ++star) {
        ratePanel->clip->child("star" + std::to_string(star))
            .gotoAndStop(star <= stars ? FILLED_STAR_FRAME : EMPTY_STAR_FRAME);
    }
    setEnabled(ratePanel->clip->child("rateButton"), stars > 0);
}

void LevelState::submitRating() {
    SoundSystem::PlaySound("confirm");
    Utils::SetRate();
    // The rating is marked as given for any number of stars; the store page opens for 4 or 5.
    if (rating >= STARS_FOR_STORE_PAGE) {
        Utils::platform->browser.open(Utils::platform->addresses.storePage);
    }
    ratePanel->close();
}

void LevelState::dismissRatePanel() {
    SoundSystem::PlaySound("back");
    ratePanel->close();
}

void LevelState::updateRatePanel() {
    if (ratePanel->motion() == Motion::Closed) {
        return;
    }
    if (ratePanel->motion() != Motion::Exiting) {
        waveTitle(*ratePanel->clip, sinCounter, RATE_TITLE_GAP);
    }
    ratePanel->update();

    if (ratePanel->motion() == Motion::Closed) {
        // Drops a request that came in while the panel was up, which would otherwise be answered
        // right after it closes.
        Utils::AdsOn = false;
        level->FREEZE_FLAG = false;
    }
}

// Winning.

void LevelState::winLevel() {
    // The level's won flag is not lowered here, so this keeps the win from being handled twice.
    POPUP_LEVEL_COMPLETE_ONCE = false;
    freezePlayer();

    // Ordinary levels are saved, seasonal ones are not. That is why the seasonal branch raises
    // CurrentLevel itself, while timeToSave() does it for the ordinary ones.
    if (Utils::CurrentLevel == Utils::LAST_LEVEL) {
        leave(CHOICE_ENDING);
        timeToSave(/*isLastLevel=*/true);
    } else if (Utils::CurrentLevel >= Utils::LAST_SEASONAL_LEVEL) {
        leave(CHOICE_ENDING);
    } else if (Utils::CurrentLevel >= Utils::FIRST_SEASONAL_LEVEL) {
        leave(CHOICE_NEXT_LEVEL);
        ++Utils::CurrentLevel;
    } else {
        openLevelCompletePanel();  // first: it tells this run's disks from the saved ones
        timeToSave(/*isLastLevel=*/false);
    }
}

void LevelState::openLevelCompletePanel() {
    levelCompletePanel.emplace("LevelCompletePanel", *hudContainer, whiteHudPanel);
    levelCompletePanel->open();
    level->soundHud->disablePause();

    const Clip& panel = *levelCompletePanel->clip;
    panel.child("perfect").visible = level->PERFECT_LEVEL_FLAG;
    const int takenEarlier = Utils::Slot.levelItems[playedLevel() - 1];
    for (int disk = 0; disk < GameSlot::ITEMS_PER_LEVEL; ++disk) {
        Clip& mark = panel.child("floppy_" + std::to_string(disk + 1));
        const int bit = 1 << disk;
        // Disks from this run show in full, those from earlier runs at half strength. With 1 taken
        // now and 3 saved, floppy_1 is solid and floppy_2 faint.
        mark.visible = ((Utils::PlayerItems | takenEarlier) & bit) != 0;
        mark.alpha = (Utils::PlayerItems & bit) != 0 ? 1 : EARLIER_DISK_ALPHA;
    }

    // Reached for ordinary levels before the last, as the others open no panel.
    if (Utils::PlayerItems == 0) {
        AchievementsManager::SubmitAchievement("morvane2_8");
    }
}

void LevelState::updateLevelCompletePanel() {
    if (!levelCompletePanel) {
        return;
    }
    // The count starts when the panel has slid in, since the test on its left stops the increment
    // until then. The 75th resting update asks for the next level.
    if (levelCompletePanel->isStaying() && ++gameOverDelay >= LEVEL_COMPLETE_REST) {
        leave(CHOICE_NEXT_LEVEL);
    }
    waveTitle(*levelCompletePanel->clip, sinCounter);
    levelCompletePanel->update();
}

void LevelState::timeToSave(bool isLastLevel) {
    const int won = playedLevel();
    const int next = isLastLevel ? 1 : won + 1;
    if (won == 1) {
        AchievementsManager::SubmitAchievement("morvane2_1");
    }

    GameSlot& slot = Utils::Slot;
    if (level->PERFECT_LEVEL_FLAG) {
        slot.doorUnlocked[won - 1] = true;
    }
    // Merged, not replaced: a replay can add disks but never loses saved ones.
    slot.levelItems[won - 1] |= Utils::PlayerItems;
    slot.levelUnlocked[next - 1] = true;
    slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = next - 1;
    slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED] =
        won + 1 >= Utils::LAST_LEVEL ? 1 : won + 1;
    SaveManager::SaveSlot();
    // Changed this late because playedLevel() reads it, both for the level won and for the panel's
    // disk marks.
    Utils::CurrentLevel = next;

    const int disks = slot.itemsTaken(Utils::LAST_LEVEL);
    for (const DiskAchievement& achievement : DISK_ACHIEVEMENTS) {
        // Every threshold reached is submitted again after each saved win: 32 disks submit the
        // entries for 15 and 30.
        if (disks >= achievement.disks) {
            AchievementsManager::SubmitAchievement(achievement.key);
        }
    }
}

}  // namespace morvane
