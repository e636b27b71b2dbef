/*
 * Runs short scripts against a Driver and checks their timing, their error messages and that
 * drawing does not alter the result. The tests feed text through one helper and watch the driver
 * by key events, trace lines or saved pictures.
 */
#include "headless/script.h"

#include <gmock/gmock.h>

#include <sstream>

#include "game/utils.h"
#include "support/level_fixture.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

// The name given to Script here is what error messages begin with, as in "script:2: ".
void run(Driver& driver, const std::string& text, const std::function<void()>& afterFrame = {}) {
    std::istringstream stream(text);
    Script(stream, "script").run(driver, afterFrame);
}

TEST(Script, AKeyStaysDownWhileSuccessiveLinesNameIt) {
    Driver driver;
    std::vector<std::pair<int, int>> events;
    const auto note = [&](int sign) {
        // Notes a press as the positive key code and a release as the negative one, each with the
        // frame count at that moment.
        return [&, sign](int code) { events.emplace_back(driver.frameCount(), sign * code); };
    };
    const Subscription down = driver.stage().keyDown.subscribe(note(1));
    const Subscription up = driver.stage().keyUp.subscribe(note(-1));
    // Right goes down at frame 0 and stays down over both lines. Jump joins at 2, right is let go
    // at 2 + 3 = 5 and jump at 6, so the tap takes no frame.
    run(driver, "# a comment\n2 right\n\n3 right jump  # another\ntap 1 1\n1 jump\n1");
    EXPECT_EQ(events, (decltype(events){{0, Utils::KEY_RIGHT},
                                        {2, Utils::KEY_UP},
                                        {5, -Utils::KEY_RIGHT},
                                        {6, -Utils::KEY_UP}}));
}

TEST(Script, ABadLineIsRefusedWithItsNumber) {
    for (const std::string line : {"jump", "-1", "2x", "3 up", "tap 1", "tap 1 inf", "press",
                                   "press nothing", "shot /no/such/folder.png"}) {
        Driver driver;
        EXPECT_THAT([&] { run(driver, "1\n" + line); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("script:2: ")))
            << line;
    }
}

TEST(Script, GivesTheSameTraceWhetherOrNotEveryFrameIsDrawn) {
    const ScratchFolder folder;
    TestMap::room().save(folder.path / "room.tmx");
    const auto play = [&](bool draw) {
        Driver driver({.level = 18, .map = folder.path / "room.tmx", .draw = draw});
        std::string trace;
        run(driver, "40\n30 right\n20 right jump", [&] { trace += driver.traceLine(); });
        return trace;
    };
    const std::string trace = play(false);
    // Without this, two empty traces would pass as equal.
    EXPECT_THAT(trace, testing::HasSubstr(R"("camera":[)"));
    EXPECT_EQ(trace, play(true));
}

TEST(Script, TakesTheSameShotWhetherOrNotEveryFrameIsDrawn) {
    const ScratchFolder folder;
    const auto shoot = [&](bool draw) {
        Driver driver({.width = 640, .height = 400, .level = 3, .draw = draw});
        std::string shots;
        for (int count = 0; count < 8; ++count) {
            run(driver, "7 right\nshot " + (folder.path / "shot.png").string());
            // Each shot overwrites the same file, so it is read before the next run, after frames
            // 7, 14 and so on to 56.
            shots += folder.read("shot.png");
        }
        return shots;
    };
    // A plain comparison keeps the picture bytes out of the failure message.
    EXPECT_TRUE(shoot(false) == shoot(true));
}

}  // namespace
}  // namespace morvane
