/*
 * Plays a level, pauses it, starts it again and checks that nothing of the first visit survives.
 * Display objects are followed by weak pointers gathered during play and in the pause, and
 * listeners by their counts on the stage.
 */
#include <gmock/gmock.h>

#include "game/levels/level.h"
#include "game/utils.h"
#include "support/every_level.h"

namespace morvane {
namespace {

using Watched = std::vector<std::weak_ptr<DisplayObject>>;

// Goes down through every nested clip. An object met in several rounds is listed again, which does
// no harm, as its entries all expire together.
void watchAllBelow(const Clip& clip, Watched& watched) {
    for (const DisplayPtr& child : clip.children()) {
        watched.push_back(child);
        if (const auto* inner = dynamic_cast<const Clip*>(child.get())) {
            watchAllBelow(*inner, watched);
        }
    }
}

auto countListeners(const Stage& stage) {
    return std::tuple(stage.keyDown.listenerCount(), stage.keyUp.listenerCount(),
                      stage.deactivate.listenerCount(), stage.touchListenerCount());
}

TEST_P(EveryLevel, LeavesNoListenerOrClipBehindWhenLeftFromThePause) {
    Driver driver({.level = GetParam()});
    Utils::SetRate();
    // Taken with one level running, as this must match the count once the level has been started
    // again.
    const auto listenersOfOneLevel = countListeners(driver.stage());

    Watched watched{driver.level().levelStage, driver.level().effectsLayer};
    for (int round = 0; round < 6; ++round) {
        driver.frames(30, Key::Right | Key::Jump);
        driver.frames(30, Key::Right | Key::Fire);
        watchAllBelow(*Utils::world, watched);
    }
    driver.pressKey(KEY_BACK);
    ASSERT_GE(driver.framesUntil([&] { return driver.findVisible("continueButton"); }, 200), 0);
    watchAllBelow(*Utils::rootMovie, watched);
    watchAllBelow(*driver.level().levelStage, watched);
    watchAllBelow(*driver.level().effectsLayer, watched);

    driver.startLevel(GetParam());
    driver.frames(1);
    EXPECT_EQ(countListeners(driver.stage()), listenersOfOneLevel);
    // Whatever has not expired is still owned by something, although its level is gone.
    std::erase_if(watched, [](const auto& object) { return object.expired(); });
    EXPECT_THAT(watched, testing::IsEmpty());
}

}  // namespace
}  // namespace morvane
