/*
 * Tests the things a hero meets in a level, from checkpoints and disks to gravity pads, fans and
 * glue. Tests of behaviour play whole frames with keys. Tests of exact reach put the hero's box or
 * the camera in place and call the manager directly, because a full frame could move them. The
 * last test adds its own object to the manager's list to check how the list is walked while it
 * grows.
 */
#include "engine/math/scalar.h"
#include "game/levels/collisions/tutorial.h"
#include "game/levels/items/items_manager.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

using Devices = LevelTest;

TEST_F(Devices, TheCheckpointTouchedLastIsWhereTheHeroComesBack) {
    map.point("CheckpointTile", 300, FLOOR - 16).point("CheckpointTile", 600, FLOOR - 16);
    play();
    EXPECT_EQ(heard("checkpoint"), 0);
    // Returns the chimes heard at the spot and where the hero comes back, which is 24 px right of
    // the checkpoint's marker. The chimes are read before the death, and those of the return are
    // thrown away, so that each visit counts only its own.
    const auto visit = [&](double x) {
        putHero({x, FLOOR - 16});
        frames(15);
        const int chimes = heard("checkpoint");
        dieAndReturn();
        heard("checkpoint");
        return std::pair(chimes, nearest(heroAt().x));
    };
    EXPECT_EQ(visit(620), std::pair(1, 624));
    EXPECT_EQ(sprites("CheckpointTile")[0]->child("lightAnim").alpha, 0);
    EXPECT_EQ(sprites("CheckpointTile")[1]->child("lightAnim").alpha, 1);
    EXPECT_EQ(visit(320), std::pair(1, 324));
    EXPECT_EQ(visit(620), std::pair(0, 324)) << "a used checkpoint reacts no more";
    // Not even the starting place takes over again from the checkpoint touched last.
    EXPECT_EQ(visit(TestMap::START_X), std::pair(0, 324));
}

TEST_F(Devices, TheExitEndsTheLevelThirtyFramesLaterEvenIfTheHeroDies) {
    map.point("LevelCompleteSpotSprite", 200, FLOOR - 32);
    play();
    ASSERT_GT(framesUntil([&] { return level().LEVEL_ALREADY_WON; }, 90, Key::Right), 0);
    EXPECT_NEAR(hero().aabb.right(), 218, 2);
    // The death comes after the exit was touched, so it neither stops the countdown nor costs the
    // perfect result.
    killHero(hero());
    EXPECT_EQ(framesUntil([&] { return level().LEVEL_WON_FLAG; }, 90), 30);
    frames(30);
    EXPECT_TRUE(hero().dead);
    EXPECT_TRUE(level().PERFECT_LEVEL_FLAG);
}

TEST_F(Devices, EachDiskSetsItsOwnBitAndStaysTakenAfterADeath) {
    map.point("Point1Tile", 300, 385).point("Point2Tile", 400, 385).point("Point3Tile", 500, 385);
    play();
    EXPECT_EQ(sprites("BlueFloppySprite").at(0)->alpha, 1);
    // The first disk adds 2, the second 1 and the third 4, so the total goes 2, 3, 7. The death
    // after each one shows that the bits are kept.
    for (const auto& [x, bits] : {std::pair{300, 2}, {400, 3}, {500, 7}}) {
        putHero({static_cast<double>(x), FLOOR - 16});
        frames(5);
        EXPECT_EQ(heard("point"), 1);
        dieAndReturn();
        EXPECT_EQ(Utils::PlayerItems, bits);
    }
    EXPECT_TRUE(sprites("BlueFloppySprite").empty());
}

TEST_F(Devices, ADiskFadesInShowsOnCameraAndIsTakenByAnyOverlap) {
    constexpr Vec2 AT{600, 200};
    map.point("Point2Tile", AT.x, AT.y);
    // The fade starts with the load, so play() cannot be used here: by the time it returns, a disk
    // is fully visible.
    load();
    std::vector<int> tenths;
    for (int frame = 1; frame <= 16; ++frame) {
        frames(1);
        tenths.push_back(nearest(sprites("RedFloppySprite").at(0)->alpha * 10));
    }
    // The alpha grows by 0.2 in every third frame and is full in frame 15.
    EXPECT_EQ(tenths, (std::vector<int>{0, 0, 2, 2, 2, 4, 4, 4, 6, 6, 6, 8, 8, 8, 10, 10}));

    // The disk reaches 10 px from its centre each way. Boxes that only touch its edge do not
    // count, while half a pixel of overlap does.
    const struct {
        Rect box;  // the camera's, then the hero's, from the disk's centre
        bool meets;
    } cases[] = {
        {{10, -10, 50, 50}, false},   {{9.5, -10, 50, 50}, true}, {{-60, -10, 50, 50}, false},
        {{-59.5, 9.5, 50, 50}, true}, {{-10, 10, 50, 50}, false}, {{-10, -60, 50, 50}, false},
    };
    for (const auto& [box, meets] : cases) {
        SCOPED_TRACE(testing::Message() << box.x << ", " << box.y);
        const Rect placed{AT.x + box.x, AT.y + box.y, box.width, box.height};
        // A new load for each case brings back a disk taken in the one before.
        load();
        const Clip& disk = *sprites("RedFloppySprite").at(0);
        level().camera = placed;
        level().itemsManager->update();
        EXPECT_EQ(disk.visible, meets);

        // Still fading in, and whether the camera sees it or not.
        level().camera = {0, 0, 1, 1};
        hero().aabb = placed;
        level().itemsManager->update();
        EXPECT_EQ(Utils::PlayerItems, meets ? 1 : 0);
        EXPECT_EQ(heard("point"), meets ? 1 : 0);
        EXPECT_EQ(sprites("RedFloppySprite").empty(), meets);
        EXPECT_EQ(sprites("PointGetParticleSprite").size(), meets ? 1u : 0u);
    }
}

TEST_F(Devices, PausingStopsDisksAndLights) {
    map.point("Point1Tile", 300, 300).point("LevelCompleteSpotSprite", 200, FLOOR - 32);
    play();
    framesUntil([&] { return level().LEVEL_ALREADY_WON; }, 90, Key::Right);
    const Clip* clips[] = {sprites("BlueFloppySprite").at(0),
                           &sprites("CheckpointTile").at(0)->child("lightAnim"),
                           &sprites("LevelCompleteSpotSprite").at(0)->child("dots")};
    level().stopAllSprites();
    EXPECT_TRUE(std::ranges::none_of(clips, &Clip::isPlaying));
    level().playAllSprites();
    EXPECT_TRUE(std::ranges::all_of(clips, &Clip::isPlaying));
}

TEST_F(Devices, ASignShowsTheMessageOfItsNumber) {
    map.point("TutorialSprite1", 146, 352, "sign_0_4").point("TutorialSprite1", 300, 352, "sign");
    play();
    // Frames count from 1, so message 4 is frame 5. A name without a number shows the first frame.
    EXPECT_EQ(hazards<TutorialCollision>()[0]->textHandler().currentFrame(), 5);
    EXPECT_EQ(hazards<TutorialCollision>()[1]->textHandler().currentFrame(), 1);
}

TEST_F(Devices, KillZonesReachExactlyAsFarAsTheyShould) {
    // Boxes are x, y, width and height, with the marker at (500, 200). The first ends at x 504 and
    // lives, while the second ends at 505 and dies. The grinder reaches down to y 304 and kills
    // even at x 20, far from its marker.
    const struct {
        const char* symbol;
        Rect heroBox;
        bool kills;
    } cases[] = {
        {"DoubleSpikeTile", {474, 180, 30, 20}, false},
        {"DoubleSpikeTile", {475, 180, 30, 20}, true},
        {"DoubleSpikeTile", {528, 180, 30, 20}, false},
        {"DoubleSpikeTile", {500, 164, 30, 20}, false},
        {"DoubleSpikeTile", {500, 200, 30, 20}, false},
        {"DoubleSpikeCeilTile", {500, 215, 30, 20}, true},
        {"DoubleSpikeCeilTile", {500, 180, 30, 20}, false},
        {"InstantDeathArea", {470, 200, 30, 20}, false},
        {"InstantDeathArea", {471, 200, 30, 20}, true},
        {"GrinderCollisionSprite", {20, 303, 30, 20}, true},
        {"GrinderCollisionSprite", {600, 304, 30, 20}, false},
    };
    for (const auto& c : cases) {
        map = TestMap().box("DownRightCorner", {800, 480, 16, 16}).point(c.symbol, 500, 200);
        load();
        // The box is written straight into the hero and the manager runs once, so no physics step
        // can shift it first.
        hero().aabb = c.heroBox;
        level().collisionsManager->update();
        EXPECT_EQ(hero().dead, c.kills) << c.symbol << " " << c.heroBox.x << ", " << c.heroBox.y;
    }
}

TEST_F(Devices, GravityPadsCarryTheHeroToTheCeilingAndBack) {
    // The ceiling's underside is at y 240, where the second pad hangs. The hero must be carried up
    // to it to find the way back.
    map.solid({0, 200, 1280, 40});
    map.point("DownGravityChangerSprite", 200, FLOOR - 16);
    map.point("UpGravityChangerSprite", 600, 240);
    play();
    ASSERT_GT(framesUntil([&] { return !level().NORMAL_GRAVITY; }, 60, Key::Right), 0);
    frames(70, Key::Right);
    EXPECT_LT(heroAt().y, 270);
    EXPECT_EQ(heard("checkpoint"), 1);

    ASSERT_GT(framesUntil([&] { return level().NORMAL_GRAVITY; }, 120, Key::Right), 0);
    frames(90);
    EXPECT_GT(heroAt().y, FLOOR - 30);
    EXPECT_EQ(heard("checkpoint"), 1);
}

TEST_F(Devices, GravityIsHeavyOnlyInsideItsArea) {
    map.box("HigherGravityArea", {300, 0, 100, FLOOR});
    play();
    // The order matters: the second place shows that gravity goes back to 15 when the hero leaves
    // the area.
    for (const auto& [x, gravity] : {std::pair{350.0, 50}, {450.0, 15}}) {
        putHero({x, FLOOR - 16});
        frames(2);
        EXPECT_EQ(Utils::m_world->gravity(), Vec2(0, gravity));
    }
}

TEST_F(Devices, AFanLiftsTheHeroAndBlowsBubblesOnlyNearTheCamera) {
    map.box("FanArea", {1000, 100, 64, 300});
    play();
    // The fan is far from where the camera starts. Bubbles may appear only once the hero, and the
    // camera with him, is there.
    EXPECT_TRUE(sprites("BubbleParticleSprite").empty());
    putHero({1032, FLOOR - 16});
    frames(150);
    EXPECT_LT(heroAt().y, 200);
    EXPECT_FALSE(sprites("BubbleParticleSprite").empty());
}

TEST_F(Devices, TheNearestGlueyWallSplashesOnTheHerosSideButCobwebsDoNot) {
    // The farther wall is placed first, so simply taking the first one in the list would fail.
    map.box("StickyCollisionArea", {600, 300, 32, 100});
    map.box("StickyCollisionArea", {200, 300, 32, 100});
    for (const int number : {PLAIN_LEVEL, 103}) {
        play(number);
        ASSERT_GT(framesUntil([&] { return hero().IS_STICKED; }, 90, Key::Right), 0);
        frames(3, Key::Right);
        // The splash is looked for after the jump off the wall. It must be at x 200, the side of
        // the wall that the hero was on.
        frames(1, Key::Jump);
        const auto splashes = sprites("YellowSlimeWallParticleSprite");
        ASSERT_EQ(splashes.size(), number == 103 ? 0u : 1u);
        for (const Clip* splash : splashes) {
            EXPECT_EQ(splash->x, 200);
            EXPECT_GT(Utils::world->getChildIndex(*splash), 0) << "the scene would hide it";
        }
    }
}

// Moves a camera of one pixel around the edges of each box. The left and top edges belong to the
// box and the right and bottom ones do not, so the last pixel that shows the clip is right() - 1,
// bottom() - 1.
TEST_F(Devices, ClipsShowExactlyWhileTheCameraMeetsTheirCullingBoxes) {
    const struct {
        const char* placed;
        const char* shown;
        Rect box;  // from the placed point
    } cases[] = {
        {"CheckpointTile", "CheckpointTile", {0, -32, 48, 48}},
        {"LevelCompleteSpotSprite", "LevelCompleteSpotSprite", {-16, -16, 64, 64}},
        {"TutorialSprite1", "TutorialSprite", {-16, -16, 96, 64}},
        {"FanSprite", "FanSprite", {-16, -16, 80, 32}},
        {"DownGravityChangerSprite", "DownGravityChangerSprite", {0, -16, 48, 32}},
        {"UpGravityChangerSprite", "UpGravityChangerSprite", {0, 0, 48, 32}},
        {"SlimeContainerSprite", "SlimeContainerSprite", {-16, -16, 64, 96}},
        {"DoorCollisionSprite", "DoorCollisionSprite", {-32, -32, 64, 64}},
        {"DoorCollisionHorSprite", "DoorCollisionHorSprite", {3, -52, 32, 32}},
        {"ChamberCollisionSprite", "ChamberDoorSprite", {-32, -32, 128, 96}},
        {"TunnelCircleTile", "TunnelCircleTile", {-80, -80, 160, 160}},
        {"SpinningSquareTile", "SpinningSquareSprite", {-80, -80, 160, 160}},
        {"SpinningPitSprite", "SpinningPitSprite", {-96, -96, 192, 192}},
        {"BerryCollisionSprite", "BerryCollisionSprite", {-64, -64, 128, 128}},
    };
    constexpr Vec2 AT{600, 200};
    for (const auto& [placed, shown, box] : cases) {
        SCOPED_TRACE(placed);
        map = TestMap::room().point(placed, AT.x, AT.y);
        load();
        // The room may hold other clips of the same kind, and the one placed at x 600 is the
        // rightmost.
        const Clip& clip = *std::ranges::max(sprites(shown), {}, &Clip::x);
        const auto showsFrom = [&](double x, double y) {
            level().camera = {AT.x + x, AT.y + y, 1, 1};
            level().collisionsManager->update();
            // Both passes are called by hand, since a whole frame could move the camera away from
            // the probe.
            level().collisionsManager->updateScreenPositions(level().camera);
            return clip.visible;
        };
        EXPECT_TRUE(showsFrom(box.x, box.y));
        EXPECT_FALSE(showsFrom(box.x - 1, box.y));
        EXPECT_FALSE(showsFrom(box.x, box.y - 1));
        EXPECT_TRUE(showsFrom(box.right() - 1, box.bottom() - 1));
        EXPECT_FALSE(showsFrom(box.right(), box.y));
        EXPECT_FALSE(showsFrom(box.x, box.bottom()));
    }
}

/// Appends another of itself in its first turn, and asks to go in its second.
struct Budding : LevelCollision {
    Budding(Level& level, int generations) : LevelCollision(level, {}), generations(generations) {}

    void update() override {
        // The first turn leaves the flag off and the second sets it, so each object lives for two
        // passes.
        destroy = ++turns == 2;
        if (turns == 1 && generations > 1) {
            // This grows the list while the manager is walking it, which may move the list's
            // storage, so the walk must not hold on to iterators or references into it.
            level.collisionsManager->levelCollisions.push_back(
                std::make_shared<Budding>(level, generations - 1));
        }
    }

    int generations;
    int turns = 0;
};

TEST_F(Devices, ObjectsAppendedDuringThePassRunInItAndLeaveTheirSlotsEmpty) {
    play();
    auto& list = level().collisionsManager->levelCollisions;
    const std::size_t fromTheMap = list.size();
    // Each object adds the next, from generation 40 down to 1. All 40 must exist after one frame,
    // so the pass has to reach items added behind its current place.
    list.push_back(std::make_shared<Budding>(level(), 40));
    frames(1);
    EXPECT_EQ(hazards<Budding>().size(), 40u);
    frames(1);
    EXPECT_TRUE(hazards<Budding>().empty());
    // Objects that are gone leave their slots behind, so the list keeps its length although
    // hazards() no longer finds any of them.
    EXPECT_EQ(list.size(), fromTheMap + 40);
}

}  // namespace
}  // namespace morvane
