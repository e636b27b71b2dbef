/*
 * Chooses an ending from the record and plays it by the count of updates since the entry.
 * `judgeRecord` picks the type, a seasonal level overrides it, and `showEnding` sets the first
 * picture. `updateState` then follows `ending_type`: only `AllItems`, `Launch` and `Farewell`
 * change over time, and `Launch` turns itself into `Farewell` midway.
 */
#include "game/states/ending_state.h"

#include "engine/math/scalar.h"
#include "game/game.h"
#include "game/game_utils/achievements_manager.h"
#include "game/interfaces/panels/splash_background.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

// The frames of `EndingPanelSprite` after the first, which is the ordinary ending.
constexpr int GETAWAY_FRAME = 2;
constexpr int HOLIDAY_FRAME = 3;
constexpr int LAUNCH_FRAME = 4;
constexpr int FAREWELL_FRAME = 5;

// In updates from the entry.
constexpr int HOLIDAY_START = 90;
constexpr int ENGINE_START = 46;
constexpr int LAUNCH_LENGTH = 100;
// In updates of the farewell.
constexpr int EXPLOSION_TIME = 60;
constexpr int THANKS_START = 100;
constexpr int FAREWELL_LENGTH = 210;

constexpr double SPACESHIP_X = -275;   // px
constexpr double SPACESHIP_SHAKE = 2;  // px to either side
constexpr double THANKS_FADE = 0.1;    // alpha a frame

}  // namespace

void EndingState::enterState(Game& game) {
    open();
    endingPanel = addPicture("EndingPanelSprite");
    halloweenEnding = addPicture("HalloweenEndingSprite");
    halloweenEnding->visible = false;

    // The record earns its achievement after the seasonal levels too.
    ending_type = judgeRecord();
    if (Utils::CurrentLevel >= Utils::FIRST_SEASONAL_LEVEL) {
        ending_type = Ending::Seasonal;
    }
    showEnding();
    game.enterEndingState();
}

void EndingState::updateState(Game& game) {
    const int update = tick();
    if (ending_type == Ending::AllItems && update >= HOLIDAY_START) {
        endingPanel->gotoAndStop(HOLIDAY_FRAME);
    } else if (ending_type == Ending::Launch) {
        updateLaunch(update);
    } else if (ending_type == Ending::Farewell) {
        // The farewell counts from the end of the launch. The switch comes at update 100, so the
        // first call here passes 1, the explosion falls on update 160 and the thanks begin at 200.
        updateFarewell(update - LAUNCH_LENGTH);
    }
    game.updateEndingState();
}

void EndingState::exitState(Game& game) {
    close();
    game.exitEndingState();
}

EndingState::Ending EndingState::judgeRecord() {
    const GameSlot& slot = Utils::Slot;
    // One missing item is enough for the ordinary ending, and then no achievement is submitted.
    if (slot.itemsTaken(Utils::LAST_LEVEL) < GameSlot::ITEMS_PER_LEVEL * Utils::LAST_LEVEL) {
        return Ending::Ordinary;
    }
    // Only the first `LAST_LEVEL` marks count. A single unset one among them turns `Launch` into
    // `AllItems`.
    const auto marks = slot.doorUnlocked.begin();
    const bool allPerfect = std::count(marks, marks + Utils::LAST_LEVEL, true) == Utils::LAST_LEVEL;
    AchievementsManager::SubmitAchievement(allPerfect ? "morvane2_10" : "morvane2_9");
    return allPerfect ? Ending::Launch : Ending::AllItems;
}

void EndingState::showEnding() {
    // The ordinary ending matches no branch and keeps the panel as it was added.
    if (ending_type == Ending::AllItems) {
        backdrop->visible = false;
        endingPanel->gotoAndStop(GETAWAY_FRAME);
    } else if (ending_type == Ending::Launch) {
        backdrop->visible = false;
        endingPanel->gotoAndStop(LAUNCH_FRAME);
        endingPanel->child("slime.slime").gotoAndPlay(1);
        // Moves the last update to 100 + 210 = 310, to make room for the farewell after the
        // launch.
        lastUpdate = LAUNCH_LENGTH + FAREWELL_LENGTH;
    } else if (ending_type == Ending::Seasonal) {
        endingPanel->visible = false;
        halloweenEnding->visible = true;
    }
}

void EndingState::updateLaunch(int update) {
    if (update >= ENGINE_START) {
        // The angle grows by a whole radian each update, so the ship jitters instead of gliding:
        // the sines run 0.84, 0.91, 0.14, -0.76, which keeps it within 2 px of -275.
        const int angle = update - ENGINE_START + 1;  // rad
        endingPanel->child("spaceship").x = whole(SPACESHIP_X + SPACESHIP_SHAKE * std::sin(angle));
    }
    // Tested for equality, so that the animation is started once and then left to play.
    if (update == LAUNCH_LENGTH) {
        endingPanel->gotoAndStop(FAREWELL_FRAME);
        endingPanel->child("panel.animation").gotoAndPlay(1);
        ending_type = Ending::Farewell;
    }
}

void EndingState::updateFarewell(int update) {
    // The sound must start once, while the thanks below need every update from 100 on to fade in.
    if (update == EXPLOSION_TIME) {
        SoundSystem::PlaySound("explosion");
    }
    if (update >= THANKS_START) {
        double& alpha = endingPanel->child("panel.animation.thanksForPlaying").alpha;
        // Capped because the steps go on after the text is fully opaque.
        alpha = std::min(alpha + THANKS_FADE, 1.0);
    }
}

}  // namespace morvane
