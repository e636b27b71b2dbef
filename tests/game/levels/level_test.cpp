/*
 * Runs whole levels frame by frame through the fixture and checks what a player would notice:
 * input, death and restore, the rating request, clean-up and repeatable play. After load() a level
 * is still in its opening frames and drops input, so tests that need working controls at once
 * begin with play(). Frame counts are compared exactly, so moving work from one frame to the next
 * shows up here as a result that is off by one.
 */
#include "game/game_utils/game_slot.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

using RunningLevel = LevelTest;

TEST_F(RunningLevel, DropsInputDuringItsFirstTwentyFrames) {
    load();
    frames(19);
    // A held key and a touch are both tried after 19 frames, because they reach the flags by
    // different routes.
    driver->hold(Key::Right);
    level().leftDown();
    EXPECT_FALSE(level().rightPressed || level().leftPressed);

    frames(1, Key::Right);
    EXPECT_FALSE(level().rightPressed) << "a key held from before needs a new press";
    driver->hold(Key::None);
    driver->hold(Key::Right);
    level().leftDown();
    EXPECT_TRUE(level().rightPressed && level().leftPressed);
}

TEST_F(RunningLevel, EveryKeyReachesItsControlAndLosingFocusLetsGo) {
    play();
    const std::pair<bool Level::*, std::vector<int>> controls[] = {
        {&Level::upPressed, {38, 87, 119}},  {&Level::downPressed, {40, 83, 115}},
        {&Level::leftPressed, {37, 65, 97}}, {&Level::rightPressed, {39, 68, 100}},
        {&Level::spacePressed, {32}},
    };
    for (const auto& [flag, keys] : controls) {
        for (const int key : keys) {
            SCOPED_TRACE(key);
            driver->stage().keyDown.emit(key);
            EXPECT_TRUE(level().*flag);
            driver->stage().keyUp.emit(key);
            EXPECT_FALSE(level().*flag);
            // The key goes down again and no keyUp follows, so only the loss of focus can clear
            // the flag.
            driver->stage().keyDown.emit(key);
            driver->stage().deactivate.emit();
            EXPECT_FALSE(level().*flag);
        }
    }
}

TEST_F(RunningLevel, ARepeatingJumpKeyJumpsOnce) {
    play();
    // No keyUp is sent at any point, so these 120 events are the repeats of one held key.
    for (int frame = 0; frame < 120; ++frame) {
        driver->stage().keyDown.emit(Utils::KEY_UP);
        frames(1);
    }
    EXPECT_EQ(heard("jump"), 1);
}

TEST_F(RunningLevel, ADeathNextToTheCheckpointTakesThirtyThreeFrames) {
    play();
    killHero(hero());
    // The flag goes up on frame 21 and the hero lives again 12 frames later, which makes the 33
    // that the second death measures in one go.
    EXPECT_EQ(framesUntil([&] { return level().RESTORE_CHECKPOINT_FLAG; }, 60), 21);
    EXPECT_EQ(heard("checkpoint"), 1);
    EXPECT_EQ(framesUntil([&] { return !hero().dead; }, 60), 12);

    EXPECT_NEAR(heroAt().x, TestMap::START_X, 1);
    EXPECT_NEAR(heroAt().y, FLOOR - 32, 8) << "give or take one frame of falling";
    EXPECT_FALSE(level().FREEZE_FLAG);
    EXPECT_FALSE(level().PERFECT_LEVEL_FLAG);

    killHero(hero());
    EXPECT_EQ(framesUntil([&] { return !hero().dead; }, 60), 33) << "and so does the next";
}

TEST_F(RunningLevel, TheHeroWaitsForTheCameraToComeBack) {
    play();
    putHero({1100, FLOOR - 16});
    frames(200);
    const Rect atDeath = level().camera;
    killHero(hero());
    // Beside the checkpoint the restore begins on frame 21, so the camera has to hold still for
    // these 20. The whole return then takes 20 + 15 + 12 = 47 frames, 14 more than when the camera
    // has no way to go.
    frames(20);
    EXPECT_EQ(level().camera, atDeath);
    // 1,004 px shrink by a fifth each frame, and are under 50 at the start of the 15th.
    EXPECT_EQ(framesUntil([&] { return !hero().dead; }, 100), 15 + 12);
    EXPECT_EQ(level().camera.x, 0);
}

TEST_F(RunningLevel, DuringARestoreFingersCountButKeysDoNot) {
    play();
    level().FREEZE_FLAG = true;
    level().rightDown();
    EXPECT_FALSE(level().rightPressed) << "behind a panel neither does";
    level().FREEZE_FLAG = false;

    killHero(hero());
    // Frame 25 lies between the start of the restore at 21 and the hero's return at 33. The left
    // key then stays down for 40 frames, yet the hero must move right.
    frames(25);
    driver->hold(Key::Left);
    level().rightDown();
    frames(40, Key::Left);
    EXPECT_GT(heroAt().x, TestMap::START_X + 40);
}

TEST_F(RunningLevel, AsksForARatingOnItsSixteenthFrame) {
    const struct {
        int level, sessions, rated;
        bool asks;
    } cases[] = {
        {1, 9, 0, false}, {3, 2, 0, false}, {3, 3, 0, true}, {5, 1, 0, true}, {5, 9, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", start " << c.sessions);
        load(c.level);
        Utils::Slot.gameVariables[GameSlot::VARIABLE_GAME_SESSIONS] = c.sessions;
        Utils::Slot.gameVariables[GameSlot::VARIABLE_RATE_GAME] = c.rated;
        // Without its screen, which would take the request up at once.
        for (int frame = 1; frame <= 40; ++frame) {
            level().update();
            // Reading and clearing the flag in one step turns it into an event, so a second
            // request within the 40 frames would fail too.
            EXPECT_EQ(std::exchange(Utils::AdsOn, false), c.asks && frame == 16);
        }
    }
}

TEST_F(RunningLevel, LeavesNothingBehind) {
    map.point("CheckpointTile", 200, FLOOR - 16).point("Point1Tile", 600, 300);
    map.point("GlassTubeScript1", 300, 300).box("FanArea", {320, 200, 64, 200});
    play();
    const auto census = [&] {
        Stage& stage = driver->stage();
        return std::tuple(stage.keyDown.listenerCount(), stage.keyUp.listenerCount(),
                          stage.deactivate.listenerCount(), stage.touchListenerCount(),
                          Utils::rootMovie->numChildren());
    };
    const auto inFirstLevel = census();
    frames(60, Key::Right);

    // Weak pointers watch the old objects without owning them. Shared ones would keep them alive
    // and make the last check fail.
    std::vector<std::weak_ptr<DisplayObject>> shown{level().levelStage, level().effectsLayer};
    for (Clip* layer : {Utils::gameMovie.get(), Utils::world.get(), Utils::topWorld.get()}) {
        shown.insert(shown.end(), layer->children().begin(), layer->children().end());
    }
    // The same map starts again, so equal counts mean that the old level took away as much as the
    // new one adds.
    driver->startLevel(PLAIN_LEVEL, options.map);
    frames(1);

    EXPECT_EQ(census(), inFirstLevel);
    EXPECT_TRUE(std::ranges::all_of(shown, [](const auto& object) { return object.expired(); }));
}

TEST_F(RunningLevel, PlaysOutTheSameWhetherOrNotItIsDrawn) {
    map.box("FanArea", {200, 200, 64, 200}).point("DoubleSpikeTile", 1232, FLOOR);
    const auto trace = [&](bool draw) {
        options.draw = draw;
        play();
        std::string lines;
        for (int frame = 0; frame < 500; ++frame) {
            // Jump is down for the first 8 of every 50 frames until frame 250, five presses in
            // all, and after that the hero only runs right.
            frames(1, frame % 50 < 8 && frame < 250 ? Key::Right | Key::Jump : Key::Right);
            lines += driver->traceLine();
        }
        return lines;
    };
    const std::string undrawn = trace(false);
    // Without a death in the run, the comparison would say nothing about restores.
    EXPECT_NE(undrawn.find("\"dead\":true"), std::string::npos);
    // Compared as a bool, so that a failure does not print both traces in full.
    EXPECT_TRUE(trace(true) == undrawn);
}

}  // namespace
}  // namespace morvane
