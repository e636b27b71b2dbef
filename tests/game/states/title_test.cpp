/*
 * Tests the title screen: its ways out, the quit panel, signing in, the layout for several
 * screens, and the lamps, slime and logo. Most tests go through openTitle(), whose two frames
 * count towards the idle time after which the title leaves for the intro. framesUntilLeaving()
 * then measures how long an exit takes to begin its fade, and nextScreen() follows that fade to
 * its end, so they are called in this order. Exits that may start a level need the LevelTest
 * fixture; the rest work with a driver alone.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/assets/library.h"
#include "game/sound_system.h"
#include "game/states/splash_state.h"
#include "headless/driver.h"
#include "support/level_fixture.h"
#include "support/stored_slot.h"

namespace morvane {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 MIDDLE{640, 360};

/// Cuts to the title, and waits until its music plays.
void openTitle(Driver& driver) {
    driver.game().cutTo(Screen::Splash);
    driver.frames(2);
}

// The limit of 700 lies above the 600 frames of the idle count, so -1 means that the title is
// really being held.
int framesUntilLeaving(Driver& driver) {
    return driver.framesUntil([&] { return driver.game().isFading(); }, 700);
}

// Waits until the title is no longer the current screen. If the limit runs out first, the name
// returned is still the title's, and the comparison fails.
std::string_view nextScreen(Driver& driver) {
    driver.framesUntil([&] { return !driver.game().screenAs<SplashState>(); }, 100);
    return driver.game().screenName();
}

class TitleExit : public LevelTest {};

TEST_F(TitleExit, EachWayOutTakesItsTimeAndLeadsToItsScreen) {
    const auto tap = [](Driver& driver) { driver.tap(MIDDLE); };
    const auto space = [](Driver& driver) { driver.pressKey(Utils::KEY_SPACE); };
    const auto settings = [](Driver& driver) { driver.press("settingsButton"); };
    const auto pumpkin = [](Driver& driver) { driver.press("halloweenButton"); };
    const struct {
        void (*act)(Driver&);
        // Level 3 decides where the pumpkin leads: while it is locked to a screen of its own,
        // afterwards straight into level 100.
        bool level3Open;
        std::vector<std::string> sounds;
        const char* music;
        // Counted up to the first frame of the fade. The idle case takes 598 because openTitle()
        // has used two of the 600, and a start takes 30, which leaves time for the logo's jump.
        int frames;
        const char* next;
        int level;
    } cases[] = {
        {tap, false, {"start"}, "", 30, "LevelState", 2},
        {space, false, {"start"}, "", 30, "LevelState", 2},
        {settings, false, {"confirm"}, "menu", 1, "SettingsState", 2},
        {pumpkin, false, {"start"}, "", 30, "HalloweenState", 100},
        {pumpkin, true, {"start"}, "", 30, "LevelState", 100},
        {[](Driver&) {}, false, {}, "menu", 598, "IntroState", 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.next);
        load(each.level);
        // The slot counts from 0, so this 1 makes level 2 the one that a tap resumes.
        Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = 1;
        Utils::Slot.levelUnlocked[2] = each.level3Open;
        openTitle(*driver);

        each.act(*driver);
        EXPECT_EQ(driver->takeSounds(), each.sounds);
        EXPECT_EQ(SoundSystem::LastMusicName, each.music);
        EXPECT_EQ(framesUntilLeaving(*driver), each.frames);

        // Nothing changes its mind now.
        for (const auto late : {+tap, +settings, +pumpkin}) {
            // The unary plus turns each lambda into a plain function pointer; without it their
            // types would differ and could not share one list.
            late(*driver);
        }
        driver->pressKey(KEY_BACK);
        EXPECT_THAT(driver->takeSounds(), IsEmpty());
        EXPECT_EQ(nextScreen(*driver), each.next);
        EXPECT_EQ(Utils::CurrentLevel, each.level);
    }
}

TEST(Title, TapsAtTheSidesAndAPhonesSpaceBarDoNotStartPlay) {
    // The outer 128 px on either side do not start play: 128 does and 1280 - 128 = 1152 does, but
    // 127 and 1153 do not. The space bar is pressed before each tap, so if a phone took it, the
    // two outer cases would fail.
    for (const auto& [x, starts] :
         {std::pair{127., false}, {128., true}, {1152., true}, {1153., false}}) {
        Driver driver({.device = DeviceKind::Phone});
        openTitle(driver);
        driver.pressKey(Utils::KEY_SPACE);
        driver.tap({x, 360});
        EXPECT_EQ(!driver.takeSounds().empty(), starts) << x;
    }
}

TEST(Title, TheQuitPanelHoldsEverythingElseAndRestartsTheIdleCount) {
    Driver driver;
    openTitle(driver);
    driver.frames(500);
    driver.pressKey(KEY_BACK);
    // Lies within the area that would start play if the panel were not open.
    driver.tap({200, 600});
    for (const char* button : {"settingsButton", "halloweenButton", "gameCenterButton"}) {
        driver.press(button);
    }
    // The count stood at 502 when the panel opened, so without the hold the title would have left
    // long before this limit.
    EXPECT_EQ(framesUntilLeaving(driver), -1);
    driver.pressKey(KEY_BACK);
    EXPECT_THAT(driver.takeSounds(), ElementsAre("select", "back"));
    EXPECT_FALSE(driver.findVisible("yesButton"));

    driver.pressKey(KEY_BACK);
    driver.press("noButton");
    EXPECT_FALSE(driver.quitRequested);
    // The full 600 shows that closing the panel starts the count afresh instead of going on from
    // 502.
    EXPECT_EQ(framesUntilLeaving(driver), 600);

    openTitle(driver);
    driver.pressKey(KEY_BACK);
    driver.press("yesButton");
    EXPECT_TRUE(driver.quitRequested);
}

TEST(Title, SigningInOpensTheAchievementsAndAFailureClosesThem) {
    Driver driver;
    const auto press = [&](const char* button) {
        driver.press(button);
        driver.frames(5);
        return reloadSlot().gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN];
    };
    openTitle(driver);
    press("leaderboardsButton");
    EXPECT_THAT(driver.takeSounds(), IsEmpty());

    EXPECT_EQ(press("gameCenterButton"), 1);
    press("leaderboardsButton");
    EXPECT_EQ(driver.games.achievementsShown, 1);

    // Signing out by hand keeps the stored 1, so the title opened next shows the achievements
    // button at full strength again. Only the failed attempt further down stores 0 and dims it.
    EXPECT_EQ(press("gameCenterButton"), 1);
    EXPECT_FALSE(driver.games.signedIn);
    openTitle(driver);
    EXPECT_EQ(driver.findVisible("leaderboardsButton")->alpha, 1);

    driver.games.signInWorks = false;
    EXPECT_EQ(press("gameCenterButton"), 0);
    press("leaderboardsButton");
    EXPECT_EQ(driver.games.achievementsShown, 1);
    EXPECT_EQ(driver.findVisible("leaderboardsButton")->alpha, 0.5);
}

TEST(Title, TheLogoJumpsAndBouncesBack) {
    Driver driver;
    openTitle(driver);
    const double rest = driver.centerOf("gfxHandle").y;
    driver.tap(MIDDLE);
    // The jump is 32 px of the game's own, and centerOf measures on the screen, hence the scale.
    EXPECT_EQ(driver.centerOf("gfxHandle").y, rest - 32 * Utils::GFX_SCALE);
    driver.frames(16);
    EXPECT_EQ(driver.centerOf("gfxHandle").y, rest);
}

TEST(Title, LaysItsPartsOutForEachScreen) {
    // From the bottom: the backdrop, the logo, the prompt, the buttons at the top right, the
    // sign-in button at the top left, and the quit panel. A logo of 276 px that takes 0.8 of the
    // width or more is centred, and moves the backdrop to the left; a notch keeps the controls
    // 24 px in from the sides and 4 px down, but for the sign-in button's x.
    const struct {
        DriverOptions screen;
        // The quit panel stands in the middle, so {213, 120} belongs to a stage of about 426 by
        // 240. The logo fills 276 / 320 = 0.86 of the first screen and 276 / 341 = 0.81 of the
        // last, so there it is centred and the backdrop moves to 0.3 of the width. The buttons
        // begin 98 px from the right edge: 426 - 98 = 328, and with a notch 474 - 98 - 24 = 352.
        std::vector<Vec2> places;
    } screens[] = {
        {{.width = 640, .height = 400},
         {{96, 100}, {160, 15}, {160, 191}, {222, 0}, {5, 0}, {160, 100}}},
        {{.width = 1280, .height = 720},
         {{213, 120}, {155, 18}, {155, 194}, {328, 0}, {5, 0}, {213, 120}}},
        {{.width = 2016, .height = 931},
         {{237, 109}, {180, 20}, {180, 196}, {352, 4}, {5, 4}, {237, 109}}},
        {{.width = 1024, .height = 768, .device = DeviceKind::Tablet},
         {{102, 128}, {170, 19}, {170, 195}, {243, 0}, {5, 0}, {170, 128}}},
    };
    for (const auto& [screen, places] : screens) {
        SCOPED_TRACE(screen.width);
        Driver driver(screen);
        driver.game().cutTo(Screen::Splash);
        const auto& container = dynamic_cast<Clip&>(*Utils::rootMovie->children().front());
        std::vector<Vec2> found;
        for (const DisplayPtr& part : container.children()) {
            found.push_back(part->position());
        }
        EXPECT_EQ(found, places);
    }
}

TEST(Title, TheLampsFlicker) {
    Driver driver;
    openTitle(driver);
    // Both lamps change in every frame and in step, the second one dimming further.
    for (const auto& [first, second] : {std::pair{0.95, 0.9}, {1., 1.}, {0.95, 0.9}}) {
        driver.frames(1);
        EXPECT_EQ(driver.findVisible("light_1")->alpha, first);
        EXPECT_EQ(driver.findVisible("light_2")->alpha, second);
    }
}

TEST(Title, TheSlimeRestsAndHopsInSightOnEveryScreen) {
    const struct {
        DriverOptions screen;
        Vec2 rest;
    } cases[] = {
        {{.width = 640, .height = 400}, {192, 60}},
        {{.width = 1280, .height = 720}, {149, 72}},
        {{.width = 2016, .height = 931}, {141, 65}},
        {{.width = 1024, .height = 768, .device = DeviceKind::Tablet}, {204, 102}},
        {{.width = 1280, .height = 720, .device = DeviceKind::Tablet}, {149, 96}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.screen.width);
        Driver driver(each.screen);
        driver.game().cutTo(Screen::Splash);
        const DisplayObject& slime = *driver.findVisible("slimeBody")->parent();
        EXPECT_EQ(slime.position(), each.rest);

        const auto hopping = [&] { return slime.y < each.rest.y; };
        const auto landed = [&] {
            const Rect box = slime.boundsIn(driver.stage());
            // Checked inside the condition so that the right edge is tested in each frame of the
            // hop and not just at its ends.
            EXPECT_LE(box.x + box.width, each.screen.width);
            return slime.position() == each.rest;
        };
        // The wait is one of two lengths, 30 frames apart, before the first hop as well as between
        // hops. The hop itself takes 62 frames whichever was drawn.
        EXPECT_THAT(driver.framesUntil(hopping, 99), AnyOf(17, 47));
        EXPECT_EQ(driver.framesUntil(landed, 99), 62);
        EXPECT_THAT(driver.framesUntil(hopping, 99), AnyOf(62, 92));
    }
}

TEST(Title, TheGlintAndTheEyesKeepToTheirLoops) {
    const Driver driver;
    const ClipPtr glint = makeClip("LogoAnim_412");
    const ClipPtr eyes = makeClip("SlimeSplashEyes_409");
    std::set<int> glintStarts;
    std::set<int> eyeStarts;
    for (int round = 0; round < 2000; ++round) {
        glint->gotoAndPlay(69);
        glintStarts.insert(glint->currentFrame());
        // Takes the two script frames in turn, so that the starts of both go into one set.
        eyes->gotoAndPlay(round % 2 ? 89 : 167);
        eyeStarts.insert(eyes->currentFrame());
    }
    EXPECT_EQ(glintStarts.size(), 45U);
    EXPECT_EQ(*glintStarts.rbegin(), 45);
    EXPECT_EQ(eyeStarts.size(), 90U);
    // No start lies between 61 and 89. That leaves 1 to 60 and 90 to 119, which is 60 + 30 = 90
    // frames, and as 90 different ones were found, both ranges are used in full.
    EXPECT_EQ(*eyeStarts.upper_bound(60), 90);
    EXPECT_EQ(*eyeStarts.rbegin(), 119);
}

}  // namespace
}  // namespace morvane
