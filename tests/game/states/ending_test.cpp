/*
 * Checks the endings: which pictures a player's record earns, how long each shows, and how the
 * screen is left. openEnding writes disks and perfect levels into the slot and then cuts to the
 * screen, an order that matters because the choice is made as the screen opens. The tests then
 * count frames, look for a named part of each picture and read the recorded sounds and
 * achievements. Leaving is seen as the start of a fade and ends on the splash screen.
 */
#include <gmock/gmock.h>

#include "game/states/picture_state.h"
#include "game/utils.h"
#include "headless/driver.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

void openEnding(Driver& driver, int disks, int perfectLevels, int level = 20) {
    for (int disk = 0; disk < disks; ++disk) {
        // Three disks per level, one bit each: disk 58 is bit 1 of level 19, so 59 disks fill 19
        // levels and leave one bit of the twentieth unset.
        Utils::Slot.levelItems[disk / 3] |= 1 << disk % 3;
    }
    std::fill_n(Utils::Slot.doorUnlocked.begin(), perfectLevels, true);
    // The seasonal levels' records must not make up for what is missing.
    Utils::Slot.levelItems[99] = 0b111;
    Utils::Slot.doorUnlocked[99] = true;
    Utils::CurrentLevel = level;
    driver.games.signedIn = true;
    driver.game().cutTo(Screen::Ending);
}

TEST(Ending, TheRecordPicksThePicturesAndTheAchievement) {
    const struct {
        int disks;
        // With level 103 the picture is the feast whatever the record, yet a full record still
        // earns its achievement.
        int perfectLevels;
        int level;
        std::vector<std::string> achievements;
        bool backdrop;
        /// A part of each picture, and for how many updates it shows.
        std::vector<std::pair<const char*, int>> pictures;
    } cases[] = {
        {59, 20, 20, {}, true, {{"rooftop", 180}}},
        {60, 19, 20, {"all_disks"}, false, {{"getaway", 90}, {"holiday", 90}}},
        {60, 20, 20, {"all_perfect"}, false, {{"spaceship", 100}, {"animation", 210}}},
        {0, 0, 103, {}, true, {{"feast", 180}}},
        {60, 20, 103, {"all_perfect"}, true, {{"feast", 180}}},
    };
    for (const auto& each : cases) {
        Driver driver;
        openEnding(driver, each.disks, each.perfectLevels, each.level);
        EXPECT_EQ(driver.games.unlocked, each.achievements);
        EXPECT_EQ(driver.findVisible("acidLight") != nullptr, each.backdrop);
        for (const auto& picture : each.pictures) {
            // The last picture stays visible while the screen fades, so the start of the fade also
            // ends its time.
            const auto over = [&] {
                return !driver.findVisible(picture.first) || driver.game().isFading();
            };
            EXPECT_EQ(driver.framesUntil(over, 400), picture.second) << picture.first;
        }
        driver.frames(60);
        EXPECT_EQ(driver.game().screenName(), "SplashState");
    }
}

TEST(Ending, SubmitsNothingToAServiceWithoutAchievements) {
    Driver driver;
    driver.games.hasAchievements = false;
    // Full disks without any perfect level earn the getaway picture, so only the achievement is
    // held back.
    Utils::Slot.levelItems.fill(0b111);
    driver.game().cutTo(Screen::Ending);
    EXPECT_TRUE(driver.findVisible("getaway"));
    EXPECT_TRUE(driver.games.unlocked.empty());
}

TEST(Ending, TheBestOneShakesBlowsUpAndSaysThanks) {
    Driver driver;
    openEnding(driver, 60, 20);
    driver.frames(45);
    for (const int x : {-275, -273, -273, -274, -276}) {
        EXPECT_EQ(driver.findVisible("spaceship")->x, x);
        driver.frames(1);
    }
    // With the 45 and 5 frames before, this makes 159. The explosion comes on the 160th, 60 frames
    // after the spaceship has given way to the animation.
    driver.frames(109);
    EXPECT_THAT(driver.takeSounds(), IsEmpty());
    driver.frames(1);
    EXPECT_THAT(driver.takeSounds(), ElementsAre("explosion"));

    // A reference to the live value, so the checks below see it change: still 0 at frame 199, 0.1
    // at 200 and 1 at 310, where the ending's 100 + 210 frames are over.
    const double& thanks = driver.findVisible("thanksForPlaying")->alpha;
    driver.frames(39);
    EXPECT_EQ(thanks, 0);
    driver.frames(1);
    EXPECT_EQ(thanks, 0.1);
    driver.frames(110);
    EXPECT_EQ(thanks, 1);
}

TEST(Ending, ItAndTheNoticeLeaveOnOneTapOrAfterSixSeconds) {
    for (const Screen screen : {Screen::Ending, Screen::Halloween}) {
        Driver driver;
        const auto leaving = [&] { return driver.game().isFading(); };
        driver.game().cutTo(screen);
        EXPECT_EQ(driver.framesUntil(leaving, 400), 180);

        // Opening the screen again restarts its time, so the frames below count from zero.
        driver.game().cutTo(screen);
        driver.frames(14);
        // Input is ignored during the first 14 frames. Neither this tap nor the back key is
        // remembered, and a tap works after the 15th.
        driver.tap({640, 360});
        driver.pressKey(KEY_BACK);
        driver.frames(1);
        EXPECT_FALSE(leaving());
        driver.tap({640, 360});
        EXPECT_EQ(driver.game().screenAs<PictureState>()->choice, PictureState::CHOICE_TAPPED);
        driver.frames(5);
        // A second tap while the screen is leaving must add no second sound.
        driver.tap({640, 360});
        EXPECT_THAT(driver.takeSounds(), ElementsAre("select"));
        EXPECT_TRUE(leaving());
        // Music at full strength plays at 0.5, so a lower value means that it is already fading.
        EXPECT_LT(driver.audio.playbacks.front().volume, 0.5);
        driver.frames(60);
        EXPECT_EQ(driver.game().screenName(), "SplashState");
    }
}

}  // namespace
}  // namespace morvane
