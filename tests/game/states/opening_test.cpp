/*
 * Checks the opening, from the logo through the intro to the title, update by update, and then a
 * few clips whose scripts run on a clock or on chance. The timed tests cut to a screen on a new
 * driver and use its frame count as the time, so their moments must be listed in rising order.
 * onScreen() finds a scene by its symbol, and the tests read its alpha, position and frame
 * directly. Skipping is tested apart from the story, since a skip and the story's own end lead to
 * the same title screen.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/assets/library.h"
#include "engine/display/bitmap.h"
#include "game/sound_system.h"
#include "game/states/intro_state.h"
#include "game/states/logo_state.h"
#include "game/utils.h"
#include "headless/driver.h"

namespace morvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 ANYWHERE{10, 10};

/// The clip of that symbol in the screen's container.
Clip& onScreen(std::string_view symbol) {
    // The first child of the root is taken as the screen's container. The reference casts throw if
    // a child is not a Clip, and the reference returned here is good only while that screen
    // exists.
    const auto& container = dynamic_cast<Clip&>(*Utils::rootMovie->children().front());
    for (const DisplayPtr& child : container.children()) {
        if (auto& clip = dynamic_cast<Clip&>(*child); clip.symbolName() == symbol) {
            return clip;
        }
    }
    throw std::out_of_range(std::string(symbol));
}

TEST(Logo, TakesTheLargestWholeScaleThatFits) {
    const struct {
        // The height decides, not the width: 800 by 480 takes scale 1, but the narrower 600 by
        // 1300 takes 3. The smallest screen goes below 1, to a half.
        int width, height;
        double scale;
    } screens[] = {{1280, 720, 2}, {800, 480, 1}, {480, 270, 0.5}, {600, 1300, 3}};
    for (const auto& [width, height, scale] : screens) {
        Driver driver({.width = width, .height = height});
        driver.game().cutTo(Screen::Logo);
        EXPECT_EQ(onScreen("TavroskLogo").scaleY, scale) << width;
        EXPECT_DOUBLE_EQ(onScreen("LogoBackground").width(), width);
        EXPECT_DOUBLE_EQ(onScreen("LogoBackground").height(), height);
    }
}

TEST(Logo, RisesOutOfItsShadow) {
    const struct {
        int update;
        // The shadow gains 0.3 every four updates from 9 on and is held at 1, where a fourth step
        // would make 1.2. Then the logo fades in from 22 in the same way, every three updates, and
        // climbs 2 px every second update from 370 to 360. The row at 89 shows that it stays
        // there.
        double shadowAlpha, logoAlpha, logoY;
    } moments[] = {{8, 0, 0, 370},    {9, 0.3, 0, 370},  {13, 0.6, 0, 370}, {20, 0.9, 0, 370},
                   {21, 1, 0, 370},   {22, 1, 0.3, 370}, {23, 1, 0.3, 368}, {25, 1, 0.6, 366},
                   {30, 1, 0.9, 362}, {31, 1, 1, 360},   {89, 1, 1, 360}};
    Driver driver;
    driver.game().cutTo(Screen::Logo);
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.update);
        // Runs only the difference, as the frame count goes on from row to row.
        driver.frames(moment.update - driver.frameCount());
        // Compared as doubles with a small tolerance, because repeated steps of 0.3 do not add up
        // to exactly 0.9.
        EXPECT_DOUBLE_EQ(onScreen("TavroskLogoShadow").alpha, moment.shadowAlpha);
        EXPECT_DOUBLE_EQ(onScreen("TavroskLogo").alpha, moment.logoAlpha);
        EXPECT_EQ(onScreen("TavroskLogo").y, moment.logoY);
    }
    EXPECT_EQ(onScreen("TavroskLogoShadow").y, 370);
    EXPECT_THAT(driver.takeSounds(), ElementsAre("logo"));
}

TEST(Opening, IsSkippedOnceAndNotByAnEarlyTap) {
    const struct {
        Screen screen;
        int updates;
        // The back key leaves the intro from its first moment, while a tap has to wait for update
        // 15. On the logo both have to wait.
        bool backKey;
        const char* next;  // null if the input is ignored
    } skips[] = {
        {Screen::Logo, 14, false, nullptr},      {Screen::Logo, 14, true, nullptr},
        {Screen::Logo, 15, false, "IntroState"}, {Screen::Logo, 15, true, "IntroState"},
        {Screen::Intro, 14, false, nullptr},     {Screen::Intro, 15, false, "SplashState"},
        {Screen::Intro, 0, true, "SplashState"},
    };
    for (const auto& skip : skips) {
        SCOPED_TRACE(&skip - skips);
        Driver driver;
        const auto input = [&] { skip.backKey ? driver.pressKey(KEY_BACK) : driver.tap(ANYWHERE); };
        driver.game().cutTo(skip.screen);
        driver.frames(skip.updates);
        // Drops what the screen has played so far, such as the logo's own sound, so that the list
        // below holds the skip's sounds alone.
        driver.takeSounds();
        input();
        driver.frames(5);
        ASSERT_EQ(driver.game().isFading(), skip.next != nullptr);
        if (skip.next) {
            // A second input during the fade must add no second "select" and must not delay the
            // next screen, which is due nine frames after the first.
            input();
            EXPECT_THAT(driver.takeSounds(), ElementsAre("select"));
            EXPECT_EQ(SoundSystem::LastMusicName, "");
            driver.frames(4);
            EXPECT_EQ(driver.game().screenName(), skip.next);
        }
    }
}

TEST(Intro, TellsItsStoryOnTime) {
    Driver driver;
    driver.game().cutTo(Screen::Intro);
    const auto runTo = [&](int update) { driver.frames(update - driver.frameCount()); };
    // Whether it comes true in exactly that update.
    const auto startsAt = [&](int update, const std::function<bool()>& isTrue) {
        // Looks one update early and again on time, so a condition that came true too soon fails
        // as well as one that is late. The frame count cannot go back, so calls must come in
        // rising order.
        runTo(update - 1);
        const bool before = isTrue();
        runTo(update);
        return !before && isTrue();
    };
    Clip& outside = onScreen("IntroScene1");
    Clip& hall = onScreen("IntroScene2");
    Clip& darkness = onScreen("IntroScene3");
    Clip& cellar = onScreen("IntroScene4");
    Clip& crow = outside.child("gfxHandle.gfxHandle.crow");
    const Vec2 perch = crow.position();
    const double hallY = hall.y;
    const double spillY = hall.child("waterfall").y;
    const double streamY = cellar.child("waterfall").y;

    EXPECT_TRUE(startsAt(9, [] { return SoundSystem::LastMusicName == "intro"; }));
    EXPECT_EQ(hall.child("light_2").alpha, 0.9);
    EXPECT_TRUE(startsAt(135, [&] { return outside.child("gfxHandle.gfxHandle.neon").visible; }));
    EXPECT_TRUE(startsAt(138, [&] { return crow.currentFrame() == 2; }));
    EXPECT_TRUE(startsAt(180, [&] { return hall.child("pump").isPlaying(); }));
    EXPECT_EQ(hall.child("light_2").alpha, 1);
    EXPECT_TRUE(startsAt(189, [&] { return !outside.visible; }));
    EXPECT_NEAR(outside.scaleX, 4.24, 0.01);
    // By now the crow has made 43 moves of 6 px to the left and up, 258 px each way.
    EXPECT_EQ(crow.x, perch.x - 43 * 6);
    EXPECT_EQ(crow.y, perch.y - 43 * 6);

    EXPECT_TRUE(startsAt(289, [&] { return hall.child("waterfall").y > spillY; }));
    EXPECT_TRUE(startsAt(294, [&] { return !hall.child("acid").isPlaying(); }));
    // The hall first sinks below its place and only then rises, to end 200 px above it, so the
    // start of the movement is a larger y.
    EXPECT_TRUE(startsAt(299, [&] { return hall.y > hallY; }));
    EXPECT_TRUE(startsAt(304, [&] { return !hall.child("tread").isPlaying(); }));
    EXPECT_TRUE(startsAt(309, [&] { return !hall.child("pump").isPlaying(); }));
    EXPECT_TRUE(startsAt(314, [&] { return darkness.visible; }));
    EXPECT_DOUBLE_EQ(hall.y, hallY - 200);
    EXPECT_TRUE(startsAt(322, [&] { return darkness.alpha == 1; }));
    EXPECT_TRUE(startsAt(334, [&] { return cellar.visible; }));
    // From 289 to 334, both included, are 46 updates of 12 px each.
    EXPECT_EQ(hall.child("waterfall").y, spillY + 46 * 12);
    EXPECT_TRUE(startsAt(342, [&] { return !darkness.visible; }));

    const Clip& letters = cellar.child("zz");
    EXPECT_TRUE(startsAt(348, [&] { return cellar.child("slime.slime").currentFrame() == 2; }));
    EXPECT_TRUE(startsAt(352, [&] { return letters.alpha > 0; }));
    EXPECT_EQ(letters.x, 70);
    EXPECT_TRUE(startsAt(359, [&] { return letters.y != -87; }));
    EXPECT_TRUE(startsAt(371, [&] { return letters.alpha < 0.95; }));
    // The letters must be at 0 in update 386, so this is their second round, 35 updates after the
    // first began at 352.
    EXPECT_TRUE(startsAt(387, [&] { return letters.alpha > 0; }));

    EXPECT_TRUE(startsAt(394, [&] { return cellar.child("slimeAwake").visible; }));
    EXPECT_FALSE(cellar.child("slime").visible || letters.visible);
    EXPECT_TRUE(startsAt(410, [&] { return cellar.child("waterfall").y == streamY + 30; }));
    EXPECT_TRUE(startsAt(424, [&] { return cellar.child("eyes").currentFrame() == 2; }));
    EXPECT_TRUE(startsAt(454, [&] { return cellar.child("drop").visible; }));
    EXPECT_TRUE(startsAt(509, [&] { return driver.game().isFading(); }));
    EXPECT_EQ(SoundSystem::LastMusicName, "intro");
    EXPECT_THAT(driver.takeSounds(), IsEmpty());

    driver.tap(ANYWHERE);  // still a skip, but the fade is not begun again
    EXPECT_EQ(driver.game().screenAs<IntroState>()->choice, IntroState::CHOICE_SKIPPED);
    // The fade seen at 509 still ends after its eight updates, although the tap in between changed
    // the recorded choice.
    EXPECT_TRUE(startsAt(517, [&] { return driver.game().screenName() == "SplashState"; }));
}

TEST(Intro, CoversTheLargestScreenThroughout) {
    constexpr int WIDTH = 768;
    constexpr int HEIGHT = 455;
    const struct {
        int update;
        const char* scene;
    } moments[] = {{30, "IntroScene1"},  {70, "IntroScene1"},  {179, "IntroScene1"},
                   {304, "IntroScene2"}, {314, "IntroScene2"}, {330, "IntroScene3"},
                   {400, "IntroScene4"}};
    Driver driver({.draw = true});
    driver.game().cutTo(Screen::Intro);
    for (const auto& [update, name] : moments) {
        driver.frames(update - driver.frameCount());
        const Clip& scene = onScreen(name);
        BitmapData bitmap(WIDTH, HEIGHT, true);
        // Puts the scene's origin in the middle of the large bitmap and keeps its vertical
        // distance from the middle of the driver's own screen, so a scene that has been moved is
        // judged where it would really stand.
        bitmap.draw(scene,
                    Matrix::translation(WIDTH / 2, HEIGHT / 2 + scene.y - Utils::HEIGHT / 2));
        int gaps = 0;
        for (int at = 0; at < WIDTH * HEIGHT; ++at) {
            // The shift binds before the comparison: a pixel counts as a gap if its top byte, the
            // alpha, is not full.
            gaps += bitmap.pixel(at % WIDTH, at / WIDTH) >> 24 != 0xFF;
        }
        EXPECT_EQ(gaps, 0) << update;
    }
}

TEST(StripWipe, StartsItsStripsOneAfterAnotherByTheClock) {
    using namespace std::chrono_literals;
    Driver driver;
    const std::pair<const char*, bool> wipes[] = {{"SquaresPanelDownTopIn", true},
                                                  {"SquaresPanelDownTopOut", false},
                                                  {"SquaresPanelTopDownIn", true},
                                                  {"SquaresPanelTopDownOut", false}};
    for (const auto& [name, shownFromStart] : wipes) {
        SCOPED_TRACE(name);
        const ClipPtr wipe = makeClip(name);
        for (const DisplayPtr& child : wipe->children()) {
            const auto& strip = dynamic_cast<Clip&>(*child);
            // Each strip starts 40 ms after the one before it, so 39 ms must not be enough and one
            // more must be. No frames run here; moving the clock alone sets the strips off, in the
            // order of the children.
            driver.clock.advance(39ms);
            EXPECT_FALSE(strip.isPlaying());
            EXPECT_EQ(strip.visible, shownFromStart);
            driver.clock.advance(1ms);
            EXPECT_TRUE(strip.isPlaying() && strip.visible);
        }
    }
}

TEST(ClipScripts, CrowsAndEyesStartAnywhereInTheirRange) {
    const Driver driver;
    for (const auto& [symbol, scriptFrame, last] :
         {std::tuple{"CrowStandingAnimation_16", 2, 89}, {"EyeAnimation_193", 1, 60}}) {
        const ClipPtr clip = makeClip(symbol);
        std::set<int> starts;
        for (int round = 0; round < 2000; ++round) {
            // Leaves the script's frame first, so that the next line enters it anew in each round
            // and the script picks again.
            clip->gotoAndStop(last);
            clip->gotoAndPlay(scriptFrame);
            starts.insert(clip->currentFrame());
        }
        // As many different frames as the highest one allows, and the highest is last, so each
        // frame from 1 to last has come up.
        EXPECT_EQ(std::ssize(starts), last) << symbol;
        EXPECT_EQ(*starts.rbegin(), last) << symbol;
    }
}

TEST(MakersLink, OpensTheSiteFromTheCredits) {
    Driver driver({.addresses = {.site = "https://example.com/"}});
    driver.game().cutTo(Screen::Settings);
    driver.frames(3);
    EXPECT_TRUE(driver.findVisible("makerLink")->handCursor);
    driver.press("makerLink");
    EXPECT_THAT(driver.browser.opened, ElementsAre("https://example.com/"));
}

}  // namespace
}  // namespace morvane
