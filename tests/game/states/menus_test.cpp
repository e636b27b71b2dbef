/*
 * Opens the level selection, the settings and the quit panel with a headless driver and checks
 * their pages, sounds, animation and saved choices. A test fills the slot first, then cuts to the
 * screen, which shows what it finds there, and then presses buttons by name. Values that must
 * survive are read back with reloadSlot(), and a screen change is complete only after
 * finishFade(). Tests that start a real level use the LevelTest fixture; the others make a Driver
 * of their own, and some make one for each case.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/display/text_field.h"
#include "game/interfaces/panels/splash_background.h"
#include "game/sound_system.h"
#include "game/states/level_selection_state.h"
#include "headless/driver.h"
#include "support/level_fixture.h"
#include "support/stored_slot.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Throws both when nothing of that name is visible and when it is not a Clip, since the cast gives
// null either way. A test then ends with the name in the message instead of using a null pointer.
Clip& shown(const Driver& driver, std::string_view name) {
    auto* clip = dynamic_cast<Clip*>(driver.findVisible(name));
    if (!clip) {
        throw std::runtime_error(std::string(name) + " is not shown");
    }
    return *clip;
}

void openSelection(Driver& driver, int level) {
    // Set before the cut, because the screen opens on the page of the current level.
    Utils::CurrentLevel = level;
    driver.game().cutTo(Screen::LevelSelection);
}

void finishFade(Driver& driver) {
    // Lets the fade begin first; otherwise the wait below could find no fade and give 0, which the
    // assertion refuses.
    driver.frames(1);
    ASSERT_GT(driver.framesUntil([&] { return !driver.game().isFading(); }, 100), 0);
}

TEST(LevelSelection, ShowsEachLevelsRecordAndRefusesALockedOne) {
    Driver driver;
    Utils::Slot.levelItems[0] = Utils::Slot.levelItems[1] = 0b101;
    Utils::Slot.doorUnlocked[1] = true;
    // A number beyond the regular levels opens the first page, where the left button has nowhere
    // to go and stays silent.
    openSelection(driver, 101);

    driver.press("sxButton");
    EXPECT_THAT(driver.takeSounds(), IsEmpty());
    EXPECT_EQ(shown(driver, "levelCounter").currentFrame(), 2);
    EXPECT_TRUE(driver.findVisible("cake_0") && driver.findVisible("cake_2"));
    EXPECT_FALSE(driver.findVisible("cake_1") || driver.findVisible("levelPerfect"));
    EXPECT_FALSE(driver.findVisible("allSnacksCollected"));

    driver.press("dxButton");
    driver.press("playButton");
    EXPECT_THAT(driver.takeSounds(), ElementsAre("back"));
    EXPECT_EQ(shown(driver, "levelCounter").currentFrame(), 1);
    // Level 2 holds the same disks as level 1 but is locked. Its page hides the cakes and still
    // shows the perfect mark, which comes from doorUnlocked.
    EXPECT_FALSE(driver.findVisible("cake_0"));
    EXPECT_TRUE(driver.findVisible("levelPerfect"));
    EXPECT_FALSE(driver.game().screenAs<LevelSelectionState>()->choiceMade);

    driver.pressKey(KEY_BACK);
    finishFade(driver);
    EXPECT_EQ(driver.game().screenName(), "SplashState");
}

TEST(LevelSelection, TheLastPageHasTheBadge) {
    const struct {
        int disks;
        const char* language;
        int frame;
    } cases[] = {{56, "en", 1}, {57, "en", 2}, {56, "zh", 1}, {57, "zh", 3}};
    for (const auto& each : cases) {
        Driver driver({.language = each.language});
        for (int disk = 0; disk < each.disks; ++disk) {
            // Three bits a level, so 57 disks fill exactly 19 entries: the last one is disk 56,
            // bit 2 of entry 18. With 56 disks that bit is missing and the badge stays on frame 1
            // in either language.
            Utils::Slot.levelItems[disk / 3] |= 1 << disk % 3;
        }
        openSelection(driver, 19);
        driver.press("dxButton");
        driver.press("dxButton");
        EXPECT_EQ(shown(driver, "allSnacksCollected").currentFrame(), each.frame);
    }
}

TEST(LevelSelection, ASkinIsSavedAtOnceAndFoundAgain) {
    Driver driver;
    // Counts down so that skin 0 comes last and has to overwrite a stored 1. Going up, a choice of
    // 0 that was not saved could pass unnoticed in a new slot.
    for (int skin = 6; skin >= 0; --skin) {
        openSelection(driver, 1);
        driver.press("skin_" + std::to_string(skin));
        const Vec2 chosen = driver.centerOf("skinSelector");
        EXPECT_EQ(reloadSlot().gameVariables[GameSlot::VARIABLE_SKIN], skin);

        openSelection(driver, 1);
        EXPECT_EQ(driver.centerOf("skinSelector").x, chosen.x);
        EXPECT_EQ(driver.centerOf("skinSelector").y, chosen.y);
    }
}

using LevelChoice = LevelTest;

TEST_F(LevelChoice, PlayStartsTheLevelAndMakesItTheResumePoint) {
    load(7);
    Utils::Slot.levelUnlocked[6] = true;
    openSelection(*driver, 8);
    driver->press("sxButton");
    driver->press("playButton");
    finishFade(*driver);

    EXPECT_EQ(driver->game().screenName(), "LevelState");
    EXPECT_EQ(Utils::CurrentLevel, 7);
    const GameSlot saved = reloadSlot();
    // The same level in two counts: the resume point is 0-based, so level 7 is stored as 6, while
    // the selection keeps the 7.
    EXPECT_EQ(saved.gameVariables[GameSlot::VARIABLE_LAST_LEVEL], 6);
    EXPECT_EQ(saved.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED], 7);
}

TEST(Settings, TheNamesPulse) {
    Driver driver;
    driver.game().cutTo(Screen::Settings);
    const Clip& names = shown(driver, "creditsNames");
    EXPECT_EQ(names.parent()->textField("versionText").text, "1.1.1");

    std::vector<int> changes;
    for (int update = 1; update <= 294; ++update) {
        const double before = names.alpha;
        driver.frames(1);
        if (names.alpha != before) {
            changes.push_back(update);
        }
    }
    // A pulse is four changes, three updates apart, and the whole pattern repeats after 101
    // updates: 92 + 101 = 193 and 193 + 101 = 294. The loop ends on the first change of the third
    // pulse.
    EXPECT_THAT(changes, ElementsAre(92, 95, 98, 101, 193, 196, 199, 202, 294));
}

TEST(Settings, SwitchesTheMenuMusicAndLeadsBackToTheTitle) {
    Driver driver;
    driver.game().cutTo(Screen::Settings);
    driver.press("soundOnButton");
    // The button named for sound that is on turns it off. The music playing last must stop, and
    // the press itself makes no sound.
    EXPECT_TRUE(driver.audio.playbacks.back().stopped);
    EXPECT_THAT(driver.takeSounds(), IsEmpty());

    driver.game().cutTo(Screen::Settings);
    driver.press("soundOffButton");
    EXPECT_EQ(SoundSystem::LastMusicName, "menu");

    driver.press("backButton");
    // The "select" belongs to the press that turned the sound back on, the "back" to the button
    // that leaves.
    EXPECT_THAT(driver.takeSounds(), ElementsAre("select", "back"));
    finishFade(driver);
    EXPECT_EQ(driver.game().screenName(), "SplashState");
}

TEST(Headings, WaveEveryLetter) {
    // One update in: the phase is 0.15, and letter k stands at 1.5 k further on. The title's
    // question mark bobs a place apart from its word.
    const struct {
        Screen screen;
        // The values fit -7 - 2 sin(phase), rounded to whole pixels. Letter 6 stands at 0.15 + 9 =
        // 9.15, whose sine is 0.27, so -7.54 becomes -8. The question mark is the fifth child but
        // takes place 5 instead of 4: 7.65 has the sine 0.98, which gives -9.
        std::vector<double> heights;
    } headings[] = {
        {Screen::Splash, {-7, -9, -7, -5, -9}},
        {Screen::LevelSelection, {-7, -9, -7, -5, -7, -9, -8, -5, -6}},
        {Screen::Settings, {-7, -9, -7, -5, -7, -9, -8, -5, -6, -9}},
    };
    for (const auto& [screen, expected] : headings) {
        Driver driver;
        driver.game().cutTo(screen);
        if (screen == Screen::Splash) {
            driver.pressKey(KEY_BACK);  // which shows the quit panel
        }
        driver.frames(1);
        std::vector<double> heights;
        for (const DisplayPtr& letter : shown(driver, "titleText").children()) {
            heights.push_back(letter->y);
        }
        EXPECT_EQ(heights, expected) << static_cast<int>(screen);
    }
}

TEST(MenuBackdrop, ItsLayersWrapAndNeverUncoverTheLargestScreen) {
    Driver driver;
    const auto backdrop = std::make_shared<SplashBackground>();
    const Clip& panel = static_cast<Clip&>(*backdrop->children().front());
    for (int update = 1; update <= 1024; ++update) {
        backdrop->update();
        for (const char* layer : {"layer1", "layer2"}) {
            // The far corner is the one that a layer moved left or up would uncover first. It is
            // checked after each update, so a wrap that comes one step late fails too.
            ASSERT_TRUE(panel.child(layer).bounds().contains(Vec2{768, 455})) << update;
        }
    }
    EXPECT_EQ(panel.child("layer1").x, 0);
    EXPECT_EQ(panel.child("layer1").y, -32);
    EXPECT_EQ(panel.child("layer2").x, -192);
    EXPECT_EQ(panel.child("layer2").y, -64);
}

TEST(MenuBackdrop, ItsFramePiecesKeepToTheEdgesAndTheLowFogDriftsWithinTheTop) {
    const struct {
        DriverOptions screen;
        double spread;  // px beyond the phone's places, on either side
    } screens[] = {{{}, 0}, {{.width = 1024, .height = 768, .device = DeviceKind::Tablet}, 48}};
    for (const auto& [screen, spread] : screens) {
        SCOPED_TRACE(spread);
        Driver driver(screen);
        driver.game().cutTo(Screen::Settings);
        // Read after the cut, because these sizes depend on the screen that the driver was made
        // with.
        const double width = Utils::WIDTH;
        const double height = Utils::HEIGHT;
        EXPECT_EQ(shown(driver, "metalElement0").x, -spread);
        EXPECT_EQ(shown(driver, "metalElement2").x, width + spread);
        EXPECT_EQ(shown(driver, "metalElement1").y, height - 48);
        EXPECT_EQ(shown(driver, "metalElement3").y, height - 48);
        const Clip& glow = shown(driver, "acidLight");
        EXPECT_EQ(glow.position(), (Vec2{0, height - 128}));
        EXPECT_DOUBLE_EQ(glow.width(), width);
        EXPECT_EQ(shown(driver, "fog1").currentFrame(), 200);

        // Each time the low fog has played a hundred frames it starts again, somewhere in the
        // top 240 px whatever the screen's height.
        const Clip& fog = shown(driver, "fog3");
        std::set<double> heights;
        for (int update = 0; update < 2000; ++update) {
            const int before = fog.currentFrame();
            driver.frames(1);
            // A frame number that falls marks a new start. With 100 frames a round, 2000 updates
            // give about 20 of them, enough to ask for 10 different heights.
            if (fog.currentFrame() < before) {
                ASSERT_EQ(before, 100);
                heights.insert(fog.y);
            }
        }
        EXPECT_GE(heights.size(), 10U);
        EXPECT_GE(*heights.begin(), 0);
        EXPECT_LT(*heights.rbegin(), 240 - fog.height());
        // The bounds above would also hold if the fog stayed near the top, so one start has to lie
        // well down in the range.
        EXPECT_GT(*heights.rbegin(), 150);
    }
}

}  // namespace
}  // namespace morvane
