// The game from an empty data folder to its endings, by input alone.

#include <gmock/gmock.h>

#include "game/levels/level.h"
#include "game/utils.h"
#include "headless/run_report.h"
#include "host/file_store.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

constexpr int PATIENCE = 1000;  // frames
// Serves both as the wait before a button on a panel is pressed and as the point where win()
// splits a recording.
constexpr int PANEL_SLIDE = 20;
constexpr Vec2 MIDDLE{640, 360};

class Playthrough : public testing::Test {
protected:
    // The store outlives the driver, so a second call is like leaving the program and starting it
    // again with its saved data.
    void start() {
        driver.reset();
        driver.emplace(DriverOptions{.store = &store});
    }

    /// Stops in the frame of the switch, where a recording begins.
    void awaitNextScreen(std::string_view expected) {
        bool switched = false;
        // Listening starts only here, so a switch that has already happened is missed. Call this
        // before the frames in which the screen changes.
        const Subscription listener =
            driver->game().switching.subscribe([&](Screen) { switched = true; });
        driver->framesUntil([&] { return switched; }, PATIENCE);
        ASSERT_TRUE(switched) << "waiting for " << expected;
        ASSERT_EQ(driver->game().screenName(), expected);
    }

    void awaitFade() {
        driver->framesUntil([&] { return !driver->game().isFading(); }, PATIENCE);
    }

    void watchUntilTitle() {
        for (const char* screen : {"LogoState", "IntroState", "SplashState"}) {
            awaitNextScreen(screen);
        }
        awaitFade();
    }

    void pressOnPanel(std::string_view button) {
        driver->frames(PANEL_SLIDE);
        driver->press(button);
    }

    /// The rating panel holds up the start of a level. A player closes it and carries on; a
    /// recording cannot, so it then starts the level again.
    void win(int number) {
        awaitNextScreen("LevelState");
        ASSERT_EQ(Utils::CurrentLevel, number);
        const std::vector<Keys> keys = recordingOf(number);
        // The first 20 frames of keys are played before looking for the rating panel. If there is
        // none, the rest follows from key 20 without a gap, as the recording needs.
        playRun(*driver, {keys.begin(), keys.begin() + PANEL_SLIDE});
        if (driver->findVisible("rateButton")) {
            ++ratingPanels;
            pressOnPanel("backToTitleButton");
            pressOnPanel("pauseButton");
            pressOnPanel("repeatLevelButton");
            // Repeating the level brings another switch to LevelState, which the new call waits
            // for before it plays the recording from its first key.
            return win(number);
        }
        const RunReport report = playRun(*driver, {keys.begin() + PANEL_SLIDE, keys.end()});
        ASSERT_TRUE(report.won) << "level " << number;
    }

    void winAll(int first, int last) {
        // An ASSERT leaves only the function it stands in, so the loop has to look for a failure
        // itself to avoid playing on after one.
        for (int number = first; number <= last && !HasFailure(); ++number) {
            win(number);
        }
    }

    // Members are destroyed in reverse order: the driver goes before the store it points to, and
    // the folder goes last. Keep them in this order.
    ScratchFolder folder;
    FileStore store{folder.path};
    std::optional<Driver> driver;
    int ratingPanels = 0;
};

TEST_F(Playthrough, FromTheLogoToTheBestEnding) {
    start();
    watchUntilTitle();
    driver->tap(MIDDLE);
    ASSERT_NO_FATAL_FAILURE(winAll(1, 20));
    awaitNextScreen("EndingState");
    awaitNextScreen("SplashState");

    // Makes sure that the way through the rating panel in win() was really taken.
    EXPECT_GT(ratingPanels, 0);
    EXPECT_THAT(driver->games.unlocked, IsSupersetOf({"first_level", "disks_15", "disks_30",
                                                      "disks_45", "secret_place", "all_perfect"}));
    EXPECT_THAT(driver->games.unlocked, Not(Contains("no_disks")));

    // A new driver on the same store, so the checks below see what was saved and not what was left
    // in memory.
    start();
    EXPECT_EQ(Utils::CurrentLevel, 1);
    for (int index = 0; index < Utils::LAST_LEVEL; ++index) {
        EXPECT_TRUE(Utils::Slot.levelUnlocked[index]) << index;
        EXPECT_TRUE(Utils::Slot.doorUnlocked[index]) << index;
        EXPECT_EQ(Utils::Slot.levelItems[index], 7) << index;
    }
}

TEST_F(Playthrough, TheSeasonalLevelsOpenAfterLevelTwoAndSaveNothing) {
    start();
    watchUntilTitle();
    // Too early: with no level won, the button leads to HalloweenState and back to the title.
    // After two wins the same button starts level 100.
    driver->press("halloweenButton");
    awaitNextScreen("HalloweenState");
    awaitNextScreen("SplashState");
    awaitFade();
    driver->tap(MIDDLE);
    ASSERT_NO_FATAL_FAILURE(winAll(1, 2));
    // Level 3 has to begin before the restart, as the last part of the test expects it to be the
    // current one.
    awaitNextScreen("LevelState");

    start();
    watchUntilTitle();
    driver->press("halloweenButton");
    ASSERT_NO_FATAL_FAILURE(winAll(100, 103));
    awaitNextScreen("EndingState");
    awaitNextScreen("SplashState");
    EXPECT_THAT(driver->games.unlocked, testing::IsEmpty());

    start();
    EXPECT_EQ(Utils::CurrentLevel, 3);
    // Indexes are one less than the level number, so this is level 100, and the next line asks
    // about level 101.
    EXPECT_EQ(Utils::Slot.levelItems[99], 0);
    EXPECT_FALSE(Utils::Slot.levelUnlocked[100]);
}

}  // namespace
}  // namespace morvane
