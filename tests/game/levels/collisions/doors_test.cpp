// What opens and shuts the way: tick-tock platforms, gates, doors and the airlock.
#include <cstdint>

#include "engine/assets/asset_error.h"
#include "engine/math/scalar.h"
#include "engine/render/surface.h"
#include "game/levels/collisions/button_gate.h"
#include "game/levels/collisions/slime_dispenser.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

class PassageTest : public LevelTest {
protected:
    /// Whether the hero gets beyond `x` by holding that direction.
    bool rollsPast(double x, Keys direction, int limit = 300) {
        // The sign turns the comparison round for leftward travel: at x 190 with a goal of 200,
        // (190 - 200) * -1 = 10 counts as past. framesUntil gives a negative number when the limit
        // runs out, so zero or more means success.
        const double sign = direction & Key::Right ? 1 : -1;
        return framesUntil([&] { return (heroAt().x - x) * sign > 0; }, limit, direction) >= 0;
    }
};

TEST_F(PassageTest, EachJumpSwapsTheTickTockPlatformsThatTheSlimeCrosses) {
    constexpr double TOP = 240;
    // The ledges end at 208 and begin again at 528. The gap is bridged by tock platforms at 264
    // and 312 and tick platforms at 408 and 456, with a deadly area underneath.
    map.start({176, TOP - 16}).solid({16, TOP, 192, 160}).solid({528, TOP, 300, 160});
    map.box("InstantDeathArea", {208, TOP + 64, 320, 96});
    for (const double x : {264, 312}) {
        map.point("TockScript", x, TOP + 8).point("TickScript", x + 144, TOP + 8);
    }
    play();
    EXPECT_TRUE(dies(90, Key::Right)) << "the tock platforms start switched off";

    play();
    // One jump near the end of the ledge and of each pair: the first switches the tock platforms
    // on, the second the tick platforms, and the third carries the slime to the far ledge.
    for (const double edge : {192, 336, 480}) {
        ASSERT_TRUE(rollsPast(edge, Key::Right, 60)) << edge;
        frames(20, Key::Right | Key::Jump);
    }
    EXPECT_TRUE(rollsPast(600, Key::Right, 60));
    EXPECT_FALSE(hero().dead);

    // Three jumps leave the platforms the opposite way from how they began, so these frames can
    // only match if the restore resets them.
    dieAndReturn();
    EXPECT_EQ(sprites("TickTockPlatformSprite")[0]->currentFrame(), 2);
    EXPECT_EQ(sprites("TickTockPlatformSprite")[1]->currentFrame(), 3);
}

TEST_F(PassageTest, AnUprightPlatformBarsTheWayUntilTheSlimeJumps) {
    // The wall leaves a 48 pixel passage at the floor, which the upright platform closes.
    map.point("TickVerticalScript", 200, FLOOR - 24).solid({192, 0, 16, FLOOR - 48});
    play();
    EXPECT_FALSE(rollsPast(200, Key::Right, 90));
    // This jump is only there to swap the platform; the slime then rolls through along the floor.
    frames(3, Key::Jump);
    EXPECT_TRUE(rollsPast(240, Key::Right, 90));
}

TEST_F(PassageTest, TheTongueOpensTheGateOfItsButtonsNumberOnly) {
    constexpr double TOP = 240;
    // The gap from 112 to 208 is covered by the second gate, on which the hero stands. The first
    // gate is off to the right, at 400.
    map.start({160, TOP - 16}).solid({16, TOP, 96, 32}).solid({208, TOP, 192, 32});
    map.point("ButtonGateGateScriptSprite", 400, TOP, "gate_0_1");
    map.point("ButtonGateGateScriptSprite", 112, TOP, "gate_0_2");
    map.point("ButtonGateButtonSprite", 900, TOP - 96, "button_0_1");
    map.point("ButtonGateButtonSprite", 160, TOP - 96, "button_0_2");
    play();
    frames(60);
    EXPECT_LT(heroAt().y, TOP);

    // The second button, above the hero; the first is at x 900, away from the tongue.
    const ButtonGateCollision& button = *hazards<ButtonGateCollision>()[1];
    // The button stops accepting the tongue once it has been hit, which marks the frame from which
    // the gate's opening is counted.
    ASSERT_GE(framesUntil([&] { return !button.isTongueCollision(); }, 30, Key::Fire), 0);
    EXPECT_EQ(heard("confirm"), 1);

    // Two rests of 20 frames, and seven steps of the keys, whose last frame counts as rest too.
    const Clip& leaf = *sprites("ButtonGateLeftDoorSprite")[1];
    EXPECT_EQ(framesUntil([&] { return leaf.x < 136; }, 90), 47);
    frames(60);
    // A shut left leaf is 24 to the right of its gate's marker: 112 + 24 = 136. Opening takes it
    // 48 to the left, to 88, while the leaf of the other gate must still be at 400 + 24 = 424.
    EXPECT_EQ(leaf.x, 88);
    EXPECT_EQ(sprites("ButtonGateRightDoorSprite")[1]->x, 232);
    EXPECT_EQ(sprites("ButtonGateLeftDoorSprite")[0]->x, 424);
    EXPECT_GT(heroAt().y, FLOOR - 32);
    EXPECT_FALSE(hero().mouth->IS_TARGET_ON);
}

TEST_F(PassageTest, WhatSleepsOnAGateFallsWhenItOpens) {
    map.point("ButtonGateGateScriptSprite", 200, 300).point("ButtonGateButtonSprite", 96, 320);
    map.point("SlimeContainerSprite", 232, 200);
    play();
    // Long enough for the drop to land on the gate and fall asleep. A sleeping body is not
    // simulated, so the opening gate has to wake it or it would hang in the air.
    frames(900);
    const SlimeCollision& drop = *hazards<SlimeCollision>()[0];
    // Shows that the shut gate did hold the drop; otherwise the last check would prove nothing.
    ASSERT_LT(drop.aabb.y, 300);
    frames(120, Key::Fire);
    EXPECT_GT(drop.aabb.y, FLOOR - 32);
}

TEST_F(PassageTest, AButtonWithoutAGateIsRefused) {
    // The button asks for gate 3 while the map has only gate 1, and loading must fail rather than
    // leave a dead button.
    map.point("ButtonGateButtonSprite", 160, 300, "button_0_3");
    map.point("ButtonGateGateScriptSprite", 400, 300, "gate_0_1");
    EXPECT_THROW(load(), AssetError);
}

TEST_F(PassageTest, ASwingDoorLetsTheSlimeThroughFromItsTriggerSideOnly) {
    struct Case {
        const char* marker;
        double startX;
        Keys through;
        Keys back;
    };
    for (const auto& [marker, startX, through, back] :
         {Case{"DoorCollisionSide1", 450, Key::Right, Key::Left},
          Case{"DoorCollisionSide3", 750, Key::Left, Key::Right}}) {
        SCOPED_TRACE(marker);
        map = TestMap::room();
        // The wall leaves a 48 pixel opening centred on x 600, where the door hangs.
        map.start({startX, FLOOR - 16}).solid({584, 0, 32, FLOOR - 48});
        map.point("DoorCollisionSprite", 600, FLOOR - 40).point(marker, 600, FLOOR - 40);
        play();
        // 1200 - startX mirrors the start about the door at 600: a slime from 450 has to get
        // beyond 750, and one from 750 beyond 450.
        ASSERT_TRUE(rollsPast(1200 - startX, through));
        EXPECT_FALSE(rollsPast(600, back, 900));
        EXPECT_EQ(sprites("DoorCollisionSprite")[0]->rotation, 0);
    }
}

TEST_F(PassageTest, ATrapDoorDropsTheSlimeOnlyIfItOpensFromAbove) {
    for (const auto& [marker, drops] :
         {std::pair{"DoorCollisionSide2", true}, {"DoorCollisionSide4", false}}) {
        SCOPED_TRACE(marker);
        map = TestMap::room();
        // The ledges leave a gap from 304 to 352 for the door to cover.
        map.start({200, 224}).solid({16, 240, 288, 32}).solid({352, 240, 300, 32});
        map.point("DoorCollisionHorSprite", 304, 244).point(marker, 304, 244);
        play();
        // The outcome is not needed here, as the height of the hero decides below.
        rollsPast(300, Key::Right);
        // The long run gives a door that creeps off its hinge or fails to settle time to show it.
        frames(10000);
        EXPECT_EQ(heroAt().y > 300, drops);
        const Clip& door = *sprites("DoorCollisionHorSprite")[0];
        EXPECT_EQ(door.rotation, 0);
        EXPECT_NEAR(distance(door.position(), {304, 244}), 0, 1.5);
    }
}

TEST_F(PassageTest, AFreeDoorStaysOnItsHinge) {
    map.point("DoorCollisionHorSprite", TestMap::START_X - 16, FLOOR - 84);
    map.point("DoorCollisionSide4", TestMap::START_X - 16, FLOOR - 84);
    play();
    const Clip& door = *sprites("DoorCollisionHorSprite")[0];
    double highest = 0;
    for (int frame = 0; frame < 10000; ++frame) {
        // Half a second-long rhythm of 25 frames with the key and 25 without keeps knocking the
        // door from below.
        frames(1, frame % 50 < 25 ? Key::Jump : Key::None);
        ASSERT_LT(distance(door.position(), {TestMap::START_X - 16, FLOOR - 84}), 3);
        ASSERT_LT(door.rotation, 10);
        highest = std::min(highest, door.rotation);
    }
    // Upward turns are negative, so the minimum is the widest swing. Without this check a door
    // that never moved would pass.
    EXPECT_LT(highest, -3);
}

class AirlockTest : public PassageTest {
protected:
    static constexpr double X = 400;
    static constexpr double SHUT_Y = FLOOR - 40;
    static constexpr double OPEN_Y = SHUT_Y - 64;

    AirlockTest() {
        // The slab runs from X - 160 to X + 240 and leaves a tunnel 80 pixels high, so the chamber
        // is the one way through.
        map.solid({X - 160, 0, 400, FLOOR - 80}).point("ChamberCollisionSprite", X, FLOOR - 80);
    }

    /// Of the door on that side of the chamber.
    static double doorY(Keys side) {
        for (const Clip* door : sprites("ChamberDoorSprite")) {
            // True when both sides of the comparison agree: a door right of X for Key::Right, or
            // one that is not for Key::Left.
            if ((door->x > X) == (side == Key::Right)) {
                return door->y;
            }
        }
        // Zero equals neither the shut nor the open height, so a missing door fails the
        // comparisons.
        return 0;
    }
};

TEST_F(AirlockTest, TheSlimePassesBothWaysWithOneDoorAlwaysShut) {
    play();
    for (const auto& [direction, goal] : {std::pair{Key::Right, X + 240}, {Key::Left, X - 160}}) {
        const auto arrived = [&] {
            // Checked inside the condition, so it holds for the frames on the way and not just on
            // arrival.
            EXPECT_TRUE(doorY(Key::Left) == SHUT_Y || doorY(Key::Right) == SHUT_Y);
            return std::abs(heroAt().x - goal) < 8;
        };
        ASSERT_GE(framesUntil(arrived, 300, direction), 0);
        EXPECT_EQ(doorY(Key::Left), SHUT_Y);
        EXPECT_EQ(doorY(Key::Right), SHUT_Y);
    }
}

TEST_F(AirlockTest, ASlimeThatTurnsBackIsLetOutTheWayItCame) {
    play();
    ASSERT_TRUE(rollsPast(X + 80, Key::Right));
    EXPECT_EQ(doorY(Key::Left), SHUT_Y);
    EXPECT_TRUE(rollsPast(X - 40, Key::Left));
    EXPECT_EQ(doorY(Key::Right), SHUT_Y);
}

TEST_F(AirlockTest, AGrownSlimeCountsAsInsideOnlyInTheVeryMiddle) {
    play();
    growHero(2);
    ASSERT_GE(framesUntil([&] { return doorY(Key::Left) == OPEN_Y; }, 120, Key::Right), 0);
    frames(10, Key::Left);
    frames(10);
    // The larger slime is placed with its centre higher, at FLOOR - 24. At X + 14 it does not yet
    // count as inside, so the door behind it must stay open; X + 40 is the middle of the 80 pixel
    // chamber.
    putHero({X + 14, FLOOR - 24});
    frames(60);
    EXPECT_EQ(doorY(Key::Left), OPEN_Y);

    putHero({X + 40, FLOOR - 24});
    frames(60);
    EXPECT_EQ(doorY(Key::Left), SHUT_Y);
    EXPECT_TRUE(rollsPast(X + 120, Key::Right));
}

TEST_F(AirlockTest, APistonLeftUpOpensItsDoorAtOnceOnTheNextVisit) {
    play();
    putHero({X - 40, FLOOR - 16});
    // Two frames are enough to set the piston going, but not to open the door.
    frames(2);
    putHero({X - 200, FLOOR - 16});
    frames(60);
    EXPECT_EQ(doorY(Key::Left), SHUT_Y);
    putHero({X - 40, FLOOR - 16});
    // The six frames of the piston drop out of the usual fifteen: one to be noticed and eight to
    // rise make 9.
    EXPECT_EQ(framesUntil([&] { return doorY(Key::Left) == OPEN_Y; }, 60), 9);
}

TEST_F(AirlockTest, ADoorTakesFifteenFramesToOpenAndARestoreShutsIt) {
    play();
    putHero({X - 40, FLOOR - 16});
    // One to be noticed, six for the piston and eight to rise.
    EXPECT_EQ(framesUntil([&] { return doorY(Key::Left) == OPEN_Y; }, 60), 15);
    dieAndReturn();
    EXPECT_EQ(doorY(Key::Left), SHUT_Y);
    EXPECT_TRUE(rollsPast(X + 120, Key::Right));
}

TEST_F(AirlockTest, TheSlimeShowsInFrontOfTheChambersBack) {
    const auto slimeGreen = [](std::uint32_t pixel) {
        const int red = pixel >> 16 & 0xFF;
        const int green = pixel >> 8 & 0xFF;
        const int blue = pixel & 0xFF;
        return green > 0xC0 && red < 0x90 && blue < 0x80;
    };
    play();
    ASSERT_TRUE(rollsPast(X + 40, Key::Right));
    frames(10);
    const Surface& screen = driver->render();
    // With the screen as wide as the camera, one world unit is one pixel, so taking off the
    // camera's corner is all the conversion needed.
    ASSERT_EQ(screen.width(), level().camera.width);
    int seen = 0;
    for (int y = FLOOR - 80; y < FLOOR; ++y) {
        for (int x = X; x < X + 80; ++x) {
            // Each matching pixel adds one. The camera's corner is rounded first, since pixels are
            // addressed by whole numbers.
            seen +=
                slimeGreen(screen.pixel(x - whole(level().camera.x), y - whole(level().camera.y)));
        }
    }
    EXPECT_GT(seen, 300) << "pixels of the slime inside the chamber";
}

}  // namespace
}  // namespace morvane
