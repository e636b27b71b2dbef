/*
 * Plays levels through the fixture's driver and checks what the level screen shows, what it saves
 * and which screen it leads to. LevelScreen's helpers start, win or pause a level and run the
 * frames their step needs; the tests then compare the screen's choice, the Utils globals and the
 * slot as read back from storage. The globals are set after the level is loaded and before the
 * event that reads them. Many checks count whole frames, so a helper that ran one frame more would
 * shift them.
 */
#include "game/states/level_state.h"

#include <gmock/gmock.h>

#include "game/levels/user_data.h"
#include "game/sound_system.h"
#include "support/level_fixture.h"
#include "support/stored_slot.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int SLIDE_FRAMES = 5;  // in or out, at 1280 x 720
constexpr int FADE_LIMIT = 100;

class LevelScreen : public LevelTest {
protected:
    // Dereferences at once, and screenAs gives null for a screen of another type, so this may be
    // called only while the level screen is current.
    LevelState& screen() { return *driver->game().screenAs<LevelState>(); }
    bool shows(std::string_view name) { return driver->findVisible(name) != nullptr; }
    void back() { driver->pressKey(KEY_BACK); }

    // Runs the whole slide because a panel on the move ignores its buttons, as the first test
    // shows. A press straight after this helper counts.
    void pause() {
        driver->press("pauseButton");
        frames(SLIDE_FRAMES);
    }

    // The disks are a bit mask with bit 0 for the first, and must be in place before completed()
    // ends the run. The one frame lets the screen react and already counts towards the panel's
    // slide.
    void win(int disks) {
        Utils::PlayerItems = disks;
        level().completed();
        frames(1);
    }

    /// Starts the level again, unrated, and runs until a rating panel would rest.
    void startUnrated() {
        Utils::Slot.gameVariables[GameSlot::VARIABLE_RATE_GAME] = 0;
        driver->startLevel(options.level, options.map);
        frames(25);
    }

    void openRatePanel() {
        load();
        // With this at 0 the very next start shows the panel. The test that counts requests leaves
        // it alone and sees no panel at its first one.
        Utils::AdsCounter = 0;
        startUnrated();
    }
};

TEST_F(LevelScreen, PauseHoldsTheLevelUntilItsPanelHasLeft) {
    play();
    frames(10, Key::Right);
    driver->press("pauseButton");
    const Vec2 pausedAt = heroAt();

    // Stops one frame short of the slide, so the next press comes too early and is lost. The
    // single "select" is then the pause button's own.
    frames(SLIDE_FRAMES - 1, Key::Right);
    driver->press("continueButton");  // still sliding in
    frames(30, Key::Right);
    EXPECT_EQ(heard("select"), 1);
    ASSERT_TRUE(shows("continueButton"));
    EXPECT_TRUE(shows("soundOnButton"));

    back();
    frames(1);
    EXPECT_FALSE(shows("soundOnButton"));
    frames(SLIDE_FRAMES - 1);
    EXPECT_FALSE(shows("continueButton"));
    EXPECT_EQ(heroAt().x, pausedAt.x);
    EXPECT_FALSE(level().rightPressed);

    frames(20, Key::Right);
    EXPECT_GT(heroAt().x, pausedAt.x + 20);
}

TEST_F(LevelScreen, ThePauseButtonsLeadOutAndTheLastChoiceHolds) {
    const std::pair<const char*, const char*> ways[] = {
        {"repeatLevelButton", "LevelState"},
        {"levelSelectionButton", "LevelSelectionState"},
        {"backToTitleButton", "SplashState"},
    };
    for (const auto& [button, next] : ways) {
        SCOPED_TRACE(button);
        play();
        growHero(2);
        pause();
        driver->press("backToTitleButton");
        driver->press(button);
        frames(1);
        // A limit that runs out gives -1, so a result above 0 means that the fade was seen and
        // that it ended in time.
        ASSERT_GT(framesUntil([&] { return !driver->game().isFading(); }, FADE_LIMIT), 0);
        EXPECT_EQ(driver->game().screenName(), next);
        EXPECT_FALSE(shows("continueButton"));
        if (driver->currentLevel()) {
            // Reached after the repeat alone, since the other two ways leave no current level. The
            // hero had been grown to 2, so a 1 here shows a real reset.
            EXPECT_FALSE(Utils::PauseOn);
            EXPECT_EQ(Utils::PlayerLifes, 1);
            EXPECT_EQ(Utils::CurrentLevel, PLAIN_LEVEL);
        }
    }
}

TEST_F(LevelScreen, APauseDuringARestoreWaitsForTheHero) {
    play();
    killHero(hero());
    // Stops in the gap where the restore has begun and the hero is still dead, because the pause
    // has to be asked for just then.
    ASSERT_GT(framesUntil([&] { return level().RESTORE_CHECKPOINT_FLAG; }, 30), 0);
    back();
    frames(5);
    EXPECT_TRUE(hero().dead);
    EXPECT_FALSE(shows("continueButton"));

    ASSERT_GT(framesUntil([&] { return !hero().dead; }, 30), 0);
    EXPECT_TRUE(shows("continueButton"));
}

TEST_F(LevelScreen, TheSoundSwitchIsStoredAndRestartsTheLevelsMusic) {
    play();
    pause();
    driver->press("soundOnButton");
    EXPECT_EQ(SoundSystem::LastMusicName, "");
    // Turned on by hand so that the false values checked next must come from storage, not from
    // what the button left in memory.
    Utils::MusicOn = Utils::SoundOn = true;
    reloadSlot();
    EXPECT_FALSE(Utils::MusicOn || Utils::SoundOn);

    driver->press("soundOffButton");
    EXPECT_EQ(SoundSystem::LastMusicName, level().getMusicName());
    reloadSlot();
    EXPECT_TRUE(Utils::MusicOn && Utils::SoundOn);
}

TEST_F(LevelScreen, AWinSavesProgressAndLeadsOn) {
    const struct {
        // Levels count from 1, but the slot's arrays and VARIABLE_LAST_LEVEL count from 0: a win
        // in 18 leads to 19, stored as 18. Winning 19 opens 20 yet puts the selection back to 1,
        // and winning 20 wraps to 1 and chooses the ending at once.
        int level, next, wonSelected, choice;
    } wins[] = {
        {1, 2, 2, LevelState::CHOICE_NONE},
        {18, 19, 19, LevelState::CHOICE_NONE},
        {19, 20, 1, LevelState::CHOICE_NONE},
        {20, 1, 1, LevelState::CHOICE_ENDING},
    };
    for (const auto& won : wins) {
        SCOPED_TRACE(won.level);
        if (won.level == 20) {
            map.box("AcidCollisionArea", {0, FLOOR + 64, 1280, 64});  // a sewer level needs it
        }
        load(won.level);
        // Disks are merged with earlier ones, not replaced: 0b100 and 0b001 give 0b101.
        Utils::Slot.levelItems[won.level - 1] = 0b100;
        Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 7;
        win(0b001);

        EXPECT_EQ(screen().choice, won.choice);
        EXPECT_EQ(shows("perfect"), won.level != 20);
        EXPECT_EQ(Utils::CurrentLevel, won.next);
        EXPECT_EQ(std::ranges::count(driver->games.unlocked, "first_level"), won.level == 1);
        const GameSlot saved = reloadSlot();
        EXPECT_EQ(saved.levelItems[won.level - 1], 0b101);
        EXPECT_TRUE(saved.doorUnlocked[won.level - 1]);
        EXPECT_TRUE(saved.levelUnlocked[won.next - 1]);
        EXPECT_EQ(saved.gameVariables[GameSlot::VARIABLE_LAST_LEVEL], won.next - 1);
        EXPECT_EQ(saved.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED], won.wonSelected);
    }
}

TEST_F(LevelScreen, AMapOnTrialStandsInForItsOwnLevelOnly) {
    play();  // the room has no exit
    win(0);
    const auto hasAnExit = [&] {
        // No level is current while the screens change, hence the null check before the stage is
        // searched.
        const Level* running = driver->currentLevel();
        return running && !findMarkers(*running->levelStage, "LevelCompleteSpotSprite").empty();
    };
    ASSERT_GE(framesUntil(hasAnExit, 200), 0) << "the next level plays its own map";
    EXPECT_EQ(Utils::CurrentLevel, PLAIN_LEVEL + 1);
}

TEST_F(LevelScreen, ASeasonalWinSavesNothing) {
    for (const int number : {100, 102, 103}) {
        SCOPED_TRACE(number);
        load(number);
        const GameSlot before = Utils::Slot;
        win(0);
        EXPECT_EQ(screen().choice,
                  number == 103 ? LevelState::CHOICE_ENDING : LevelState::CHOICE_NEXT_LEVEL);
        EXPECT_EQ(Utils::CurrentLevel, std::min(number + 1, 103));
        EXPECT_EQ(Utils::Slot, before);
        EXPECT_THAT(driver->games.unlocked, IsEmpty());
    }
}

TEST_F(LevelScreen, DiskAchievementsCountEveryDiskEverTaken) {
    const struct {
        // The total of old and new disks decides: 13 + 1 earns nothing, 14 + 1 reaches 15. Each
        // mark up to the total is reported again, so 30 + 0 gives both 15 and 30.
        int earlier, now;
        std::vector<std::string> earned;
    } cases[] = {
        {13, 0b001, {}},
        {14, 0b001, {"disks_15"}},
        {30, 0, {"no_disks", "disks_15", "disks_30"}},
        {42, 0b111, {"disks_15", "disks_30", "disks_45"}},
    };
    for (const auto& run : cases) {
        load();
        for (int disk = 0; disk < run.earlier; ++disk) {
            // Fills the levels in order, three disks each: disk 13 sets bit 1 of entry 4.
            Utils::Slot.levelItems[disk / 3] |= 1 << disk % 3;
        }
        win(run.now);
        EXPECT_EQ(driver->games.unlocked, run.earned) << run.earlier;
    }
}

TEST_F(LevelScreen, TheCompletePanelShowsTheRunAndEndsAfterItsRest) {
    play();
    Utils::Slot.levelItems[PLAIN_LEVEL - 1] = 0b011;
    dieAndReturn();
    win(0b001);
    EXPECT_EQ(driver->findVisible("floppy_1")->alpha, 1);
    EXPECT_EQ(driver->findVisible("floppy_2")->alpha, 0.5);
    EXPECT_FALSE(shows("floppy_3"));
    EXPECT_FALSE(shows("perfect"));
    // The death costs both the "perfect" and the door, which a deathless win of level 1 gets with
    // the same single disk.
    EXPECT_FALSE(Utils::Slot.doorUnlocked[PLAIN_LEVEL - 1]);

    back();
    EXPECT_FALSE(Utils::PauseOn);
    frames(SLIDE_FRAMES - 1);
    back();  // stops the level, but not the panel
    // The five frames of the slide are over by now, one in win() and four above, so these 75 are
    // the panel's rest alone.
    EXPECT_EQ(framesUntil([&] { return screen().levelEnd; }, 100), 75);
    EXPECT_EQ(screen().choice, LevelState::CHOICE_NEXT_LEVEL);
    EXPECT_FALSE(shows("continueButton"));
}

TEST_F(LevelScreen, TheRatingPanelComesAtTheSecondRequestAndThenEveryThird) {
    load();
    std::vector<int> shownAt;
    for (int request = 1; request <= 14; ++request) {
        startUnrated();
        if (shows("rateButton")) {
            shownAt.push_back(request);
        }
    }
    EXPECT_THAT(shownAt, ElementsAre(2, 5, 8, 11, 14));
    EXPECT_EQ(reloadSlot().gameVariables[GameSlot::VARIABLE_RATE_COUNTER], 1);
}

TEST_F(LevelScreen, OnlyAGoodRatingOpensTheStorePage) {
    options.addresses.storePage = "https://store.example/morvane2";
    for (const int stars : {3, 4}) {
        openRatePanel();
        driver->press("rateButton");  // no star yet
        driver->press("starButton5");
        // The lower star replaces the five: with 3, the clips 4 and 5 go back to frame 1.
        driver->press("starButton" + std::to_string(stars));
        for (int star = 1; star <= 5; ++star) {
            const auto* clip = driver->findVisible("star" + std::to_string(star));
            EXPECT_EQ(static_cast<const Clip*>(clip)->currentFrame(), star <= stars ? 2 : 1);
        }

        driver->press("rateButton");
        frames(SLIDE_FRAMES);
        EXPECT_FALSE(level().FREEZE_FLAG);
        EXPECT_EQ(driver->browser.opened.size(), stars == 4 ? 1u : 0u);
        EXPECT_EQ(reloadSlot().gameVariables[GameSlot::VARIABLE_RATE_GAME], 1);
    }
}

TEST_F(LevelScreen, TheBackKeyDismissesTheRatingPanelAndAPauseWaitsForIt) {
    openRatePanel();
    back();
    EXPECT_FALSE(Utils::PauseOn);
    back();
    // The second back key asked for a pause while the rating panel was leaving. Four frames are
    // too few for it to go; two more bring the change.
    frames(SLIDE_FRAMES - 1);
    EXPECT_FALSE(shows("continueButton"));
    frames(2);
    EXPECT_FALSE(shows("rateButton"));
    EXPECT_TRUE(shows("continueButton"));
    EXPECT_EQ(reloadSlot().gameVariables[GameSlot::VARIABLE_RATE_GAME], 0);
}

}  // namespace
}  // namespace morvane
