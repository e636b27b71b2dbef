/*
 * Tests the banner shown between the logo and the intro, from the XML feed to the button that
 * closes it. The parser is tested on plain text; the Banner fixture runs the whole game against a
 * local server that supplies both feed and picture. A launch requests the feed, the feed's chosen
 * slot names a picture, and the banner appears after the logo only if both have arrived and the
 * launch is due. The store outlives each driver, so counters and the slot's turn carry over from
 * launch to launch as far as they were saved.
 */
#include <SDL_image.h>
#include <gmock/gmock.h>

#include "game/interfaces/panels/cross_promotion_panel.h"
#include "game/services/tavrosk_services.h"
#include "game/states/cross_promotion_state.h"
#include "headless/driver.h"
#include "host/sdl_handle.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "support/stored_slot.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

const std::string FEED_PATH = "/services/morvane_2/crosspromotion/xml/index.xml";

// The root may have any name, but only its direct children called slot count, in that exact case.
// The one inside group and the one spelled Slot are passed over, which leaves two, and an
// attribute spelled URL does not fill url.
TEST(FeedParser, ReadsTheRootAndItsOwnSlots) {
    const auto feed = TavroskCrossPromotionXML::parse(R"(<?xml version="1.0"?><!-- news -->
        <any frequency="2" start="3" reset="4">
          <slot id="5" image="a" icon="b" url="c&amp;d" game="e" packageName="f" appId="6"
                urlScheme="g" message="h"/>
          <group><slot/></group> <Slot/> <slot URL="x"/>
        </any>)");
    ASSERT_TRUE(feed);
    EXPECT_EQ(std::tuple(feed->frequencyCrossPromotion, feed->startCrossPromotion,
                         feed->resetCrossPromotion),
              std::tuple(2, 3, 4));
    ASSERT_EQ(feed->slot.size(), 2U);
    EXPECT_THAT(feed->slot[0], testing::FieldsAre(5, "a", "b", "c&d", "e", "f", 6, "g", "h"));
    EXPECT_THAT(feed->slot[1], testing::FieldsAre(0, "", "", "", "", "", 0, "", ""));
}

// Fractions are cut toward zero and large values wrap to 32 bits: 4294967297 is 2^32 + 1 and
// becomes 1, while 2147483648 is 2^31 and becomes INT32_MIN. Text that is no finite number gives 0
// without spoiling the feed.
TEST(FeedParser, CutsNumbersAndRefusesBrokenText) {
    const std::pair<std::string, int> numbers[] = {
        {" 7 ", 7}, {"-2.9", -2}, {"1e2", 100}, {"4294967297", 1}, {"2147483648", INT32_MIN},
        {"", 0},    {"3x", 0},    {"nan", 0},   {"1e999", 0}};
    for (const auto& [text, value] : numbers) {
        const auto feed = TavroskCrossPromotionXML::parse("<a start='" + text + "'/>");
        EXPECT_EQ(feed.value().startCrossPromotion, value) << text;
    }
    for (const char* text : {"<a>", "<a></b>", "<a b=1/>", "<a/><a/>", "<a/>b", "Not found"}) {
        EXPECT_FALSE(TavroskCrossPromotionXML::parse(text)) << text;
    }
    // An empty answer is a valid feed without slots, unlike the broken texts above, which give no
    // feed at all.
    EXPECT_TRUE(TavroskCrossPromotionXML::parse("").value().slot.empty());
}

class Banner : public testing::Test {
protected:
    Banner() { server.serve("/banner", {.body = picture(200, 101)}); }

    // Gives the bytes of a PNG by way of a file in the scratch folder, which each call overwrites.
    std::string picture(int width, int height) const {
        const SdlHandle<SDL_Surface, SDL_FreeSurface> surface(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
        IMG_SavePNG(surface.get(), (folder.path / "picture").c_str());
        return folder.read("picture");
    }

    // The texts go into the XML as they are, so they must not hold a single quote, an ampersand or
    // a less-than sign.
    static std::string slot(const std::string& image, const std::string& link = "") {
        return "<slot image='" + image + "' url='" + link + "'/>";
    }

    std::string goodSlot(const std::string& link = "") { return slot(server.url("/banner"), link); }

    static std::string feed(const std::string& slots, const std::string& rule = "frequency='1'") {
        return "<feed " + rule + ">" + slots + "</feed>";
    }

    /// Starts the game anew on the same store, that long after the first launch.
    void launch(const LoopbackServer::Reply& reply, std::chrono::minutes later = {}) {
        // The feed must be in place before the new driver starts, because the game asks for it on
        // its own.
        server.serve(FEED_PATH, reply);
        driver.reset();
        driver.emplace(DriverOptions{.store = &store, .addresses = {.feed = server.url()}});
        driver->clock.time += later;
    }

    /// Runs past the logo, and tells whether the banner came next.
    bool passLogo() {
        Game& game = driver->game();
        game.cutTo(Screen::Logo);
        // The logo needs about 100 frames to leave by itself, so 200 is only a bound against
        // waiting forever.
        driver->framesUntil([&] { return game.screenName() != "LogoState"; }, 200);
        return game.screenName() == "CrossPromotionState";
    }

    bool showsBanner(const LoopbackServer::Reply& reply) {
        launch(reply);
        // Lets the feed and the picture finish loading first; otherwise the logo could be over
        // before the banner is ready.
        driver->awaitHttp();
        return passLogo();
    }

    ScratchFolder folder;
    LoopbackServer server;
    MemoryStore store;
    // Declared last so that it is destroyed first, since it holds the address of the store and
    // talks to the server.
    std::optional<Driver> driver;
};

TEST_F(Banner, IsFetchedOnceAndShownFramedInTheMiddle) {
    ASSERT_TRUE(showsBanner({.body = feed(goodSlot())}));
    EXPECT_THAT(server.requests(),
                ElementsAre(testing::MatchesRegex(FEED_PATH + "\\?-?[0-9]{1,10}"), "/banner"));
    // The screen is 426 by 240 here. The picture starts at (426 - 200) / 2 = 113 and (240 - 101) /
    // 2 = 69, and the frame adds 8 on every side: 105, 61, 216 and 117.
    const Rect frame = driver->findVisible("linkButton")->bounds();
    EXPECT_THAT(frame, testing::FieldsAre(105, 61, testing::DoubleEq(216), testing::DoubleEq(117)));
    EXPECT_DOUBLE_EQ(driver->findVisible("closeButton")->x, 301);
    EXPECT_EQ(driver->findVisible("closeButton")->y, 51);
    EXPECT_FALSE(CrossPromotionState::IsTimeForCrossPromotion());
    // Unlike the logo, the banner has no time limit and waits for the player.
    driver->frames(700);
    EXPECT_EQ(driver->game().screenName(), "CrossPromotionState");
}

TEST_F(Banner, ALargerOneIsCentredAllTheSameAndTheBackKeyStillLeaves) {
    // (426 - 601) / 2 and (240 - 301) / 2 are cut toward zero, to -87 and -30.
    server.serve("/large", {.body = picture(601, 301)});
    ASSERT_TRUE(showsBanner({.body = feed(slot(server.url("/large")))}));
    // The frame again starts 8 before the picture: -87 - 8 = -95 and -30 - 8 = -38.
    EXPECT_EQ(driver->findVisible("linkButton")->position(), (Vec2{-95, -38}));
    driver->framesUntil([&] { return !driver->game().isFading(); }, 99);
    driver->pressKey(KEY_BACK);
    driver->frames(8);
    EXPECT_EQ(driver->game().screenName(), "IntroState");
}

TEST_F(Banner, OnlyTheFirstActionCountsAndOnlyWebLinksOpen) {
    const struct {
        const char* button;  // null for the back key
        const char* link;
        const char* sound;
        bool opens;
    } actions[] = {{"linkButton", "https://example.com/game", "confirm", true},
                   {"linkButton", "file:///etc/passwd", "confirm", false},
                   {"linkButton", "", "confirm", false},
                   {"closeButton", "https://example.com/game", "back", false},
                   {nullptr, "https://example.com/game", "back", false}};
    for (const auto& action : actions) {
        SCOPED_TRACE(&action - actions);
        ASSERT_TRUE(showsBanner({.body = feed(goodSlot(action.link))}));
        driver->framesUntil([&] { return !driver->game().isFading(); }, 99);
        // Empties the record, so that only the sounds of the actions below are compared.
        driver->takeSounds();
        action.button ? driver->press(action.button) : driver->pressKey(KEY_BACK);
        // This press and the later back key come after the first action and must add neither a
        // sound nor an opened page.
        driver->press("linkButton");
        driver->frames(5);
        driver->pressKey(KEY_BACK);
        EXPECT_THAT(driver->takeSounds(), ElementsAre(action.sound));
        // The flag serves as a count: the expected list holds the link once if it opens and is
        // empty otherwise.
        EXPECT_EQ(driver->browser.opened, std::vector<std::string>(action.opens, action.link));
        driver->frames(3);
        EXPECT_EQ(driver->game().screenName(), "IntroState");
    }
}

TEST_F(Banner, AnyFailedLoadLeadsStraightToTheIntro) {
    // Trailing spaces leave the XML valid and the picture readable, so only the size decides
    // whether the padded answers are accepted.
    const auto padded = [](std::string text, std::size_t size) {
        text.resize(size, ' ');
        return text;
    };
    // Registers the picture while the table is being built, so each path is already served when
    // the loop starts.
    const auto pictured = [&](const std::string& path, const std::string& bytes) {
        server.serve(path, {.body = bytes});
        return feed(slot(server.url(path)));
    };
    const std::string good = feed(goodSlot());
    const std::string local = "file://" + folder.write("local", picture(8, 8)).string();
    const struct {
        LoopbackServer::Reply reply;
        // Separate from shows, because a picture that fails to load does not take back a feed that
        // was read. The limits tested are 1 << 20 bytes for the feed, and 8 << 20 bytes and a
        // width of 4096 for the picture.
        bool hasFeed;
        bool shows;
    } answers[] = {
        {{.body = padded(good, 1 << 20)}, true, true},
        {{.body = padded(good, (1 << 20) + 1)}, false, false},
        {{.status = 500, .body = good}, false, false},
        {{.body = good.substr(0, good.size() - 1)}, false, false},
        {{.body = ""}, true, false},
        {{.body = feed(slot(""))}, true, false},
        {{.body = feed(slot(local))}, true, false},
        {{.body = feed(slot(server.url("/missing")))}, true, false},
        {{.body = pictured("/text", "no picture")}, true, false},
        {{.body = pictured("/widest", picture(4096, 1))}, true, true},
        {{.body = pictured("/too-wide", picture(4097, 1))}, true, false},
        {{.body = pictured("/longest", padded(picture(8, 8), 8 << 20))}, true, true},
        {{.body = pictured("/too-long", padded(picture(8, 8), (8 << 20) + 1))}, true, false},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(&answer - answers);
        EXPECT_EQ(showsBanner(answer.reply), answer.shows);
        EXPECT_EQ(TavroskServices::getInstance().IsCrossPromotionAvailable(), answer.hasFeed);
    }
}

TEST_F(Banner, ASilentServerHoldsUpNeitherTheIntroNorTheExit) {
    server.serve("/silent", {.silent = true});
    for (const LoopbackServer::Reply& reply :
         {LoopbackServer::Reply{.silent = true}, {.body = feed(slot(server.url("/silent")))}}) {
        // The server's list grows over both launches, so the goal is relative: one more request if
        // the feed itself hangs, two if the feed is answered and the picture hangs.
        const std::size_t asked = server.requests().size() + (reply.silent ? 1 : 2);
        launch(reply);
        // Runs until the hanging request has reached the server. The next launch, or the end of
        // the test, then closes a driver that is still waiting for an answer.
        while (server.requests().size() < asked) {
            driver->frames(1);
        }
        EXPECT_FALSE(passLogo());
        EXPECT_EQ(driver->game().screenName(), "IntroState");
    }
}

TEST_F(Banner, WaitsForTheStartingLaunchAndObeysTheFrequency) {
    const struct {
        const char* rule;
        bool shows;
        // With start 2 the first two launches leave the counter at 0. After that a launch adds
        // one, and the banner is due only when the sum equals the frequency: a count of 1 becomes
        // 2 and misses frequency 1, then 3 meets frequency 3 and returns to 0.
        int counter;
    } launches[] = {{"frequency='1' start='2'", false, 0}, {"frequency='1' start='2'", false, 0},
                    {"frequency='1' start='2'", true, 0},  {"frequency='0'", false, 1},
                    {"frequency='1'", false, 2},           {"frequency='3'", true, 0}};
    for (const auto& run : launches) {
        SCOPED_TRACE(&run - launches);
        EXPECT_EQ(showsBanner({.body = feed(goodSlot(), run.rule)}), run.shows);
        EXPECT_FALSE(CrossPromotionState::IsTimeForCrossPromotion());
        EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_FREQ_CROSS_PROMOTION], run.counter);
        // Carries the counter over, since the next launch reads it from the store.
        SaveManager::SaveGameVariables();
    }
}

TEST_F(Banner, SlotsTakeTurnsAndStartAgainAfterAnHour) {
    const std::string three = feed(goodSlot("0") + goodSlot("1") + goodSlot("2"));
    // The hour runs from the last restart, not from the last launch or from the turn wrapping
    // round at 3 minutes. So 60 starts again although 59 was a minute earlier, and 119, being 59
    // minutes after that, goes on to slot 1.
    const std::pair<std::chrono::minutes, int> launches[] = {
        {0min, 0}, {1min, 1}, {2min, 2}, {3min, 0}, {59min, 1}, {60min, 0}, {119min, 1}};
    for (const auto& [later, index] : launches) {
        SCOPED_TRACE(later.count());
        launch({.body = three}, later);
        driver->awaitHttp();
        EXPECT_EQ(CrossPromotionPanel::linkString, std::to_string(index));
        // The stored value is the next turn. After slot 2 it is 3, past the end, and the following
        // launch begins at 0.
        EXPECT_EQ(reloadSlot().gameVariables[GameSlot::VARIABLE_CROSS_PROMOTION_SLOT], index + 1);
    }
}

}  // namespace
}  // namespace morvane
