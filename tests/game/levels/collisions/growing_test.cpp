// Dispensers, their drops, and the walls that a full-grown slime breaks.
#include "game/levels/collisions/breakable_wall.h"
#include "game/levels/collisions/slime_dispenser.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

class GrowingTest : public LevelTest {
protected:
    static constexpr double WALL_X = 800;
    static constexpr int DROP_LANDS = 150;  // frames

    void addDispenser(double x) { map.point("SlimeContainerSprite", x, FLOOR - 176); }

    /// The area comes before its tiles.
    void addWall() {
        // The solid above the breakable part reaches up to the top of the map, so the slime cannot
        // jump over it.
        map.box("WallArea", {WALL_X, FLOOR - 96, 32, 96}).solid({WALL_X, 0, 32, FLOOR - 96});
        for (int i = 0; i < 12; ++i) {
            // Twelve tiles fill the area in two columns and six rows, cycling through three kinds.
            // For i = 5 that is kind 3 at WALL_X + 24, FLOOR - 40.
            map.point("WallCollisionTile" + std::to_string(1 + i % 3), WALL_X + 8 + i % 2 * 16,
                      FLOOR - 8 - i / 2 * 16);
        }
    }

    bool passesWall() {
        // The goal is 64 pixels beyond the wall's far side, so getting stuck among the tiles does
        // not count.
        return framesUntil([&] { return heroAt().x > WALL_X + 96; }, 400, Key::Right) >= 0;
    }

    int drops() { return static_cast<int>(hazards<SlimeCollision>().size()); }
};

TEST_F(GrowingTest, ThreeDropsMakeASlimeThatBreaksAWallForGood) {
    for (const double x : {200, 350, 500}) {
        addDispenser(x);
    }
    addWall();
    play();
    frames(DROP_LANDS);
    ASSERT_TRUE(passesWall());
    // The hero starts at 1 and gains one for each drop eaten on the way.
    EXPECT_EQ(Utils::PlayerLifes, 4);
    EXPECT_EQ(heard("increase"), 3);

    frames(90);
    EXPECT_TRUE(hazards<WallTileCollision>().empty());
    EXPECT_TRUE(sprites("WallCollisionSprite1").empty());
    EXPECT_EQ(drops(), 0);

    dieAndReturn();
    EXPECT_EQ(drops(), 3);
    // Placed beyond the dispensers, the hero stays at size 1. It can pass only because the wall,
    // unlike the drops, did not come back.
    putHero({WALL_X - 64, FLOOR - 16});
    EXPECT_TRUE(passesWall());
    EXPECT_EQ(Utils::PlayerLifes, 1);
}

TEST_F(GrowingTest, AWallNeedsBothFullSizeAndACharge) {
    addWall();
    play();
    growHero(3);
    EXPECT_FALSE(passesWall());

    frames(20);
    growHero(4);
    // Short pushes with pauses between them keep a full-grown slime from gathering speed.
    for (int nudge = 0; nudge < 10; ++nudge) {
        frames(15);
        frames(3, Key::Right);
    }
    EXPECT_TRUE(sprites("SmokeParticleSprite").empty());
    EXPECT_LT(heroAt().x, WALL_X);
    EXPECT_EQ(hazards<WallTileCollision>().size(), 12u);
    // The same slime gets through once the key is held, so it was speed that was lacking, not
    // size.
    EXPECT_TRUE(passesWall());
}

TEST_F(GrowingTest, ATileOfTwoWallsFallsWithTheFirstAndAStrayTileStays) {
    map.box("WallArea", {400, FLOOR - 96, 16, 96}).box("WallArea", {600, FLOOR - 96, 16, 96});
    // This tile spans 400 to 616 and so touches both wall areas; the next one touches neither.
    map.box("WallCollisionTile1", {400, FLOOR - 96, 216, 8});
    map.point("WallCollisionTile2", 408, 100);
    play();
    growHero(4);
    ASSERT_GE(framesUntil([&] { return heroAt().x > 400; }, 200, Key::Right), 0);
    frames(90);
    ASSERT_EQ(hazards<WallTileCollision>().size(), 1u);
    EXPECT_TRUE(passesWall());
    frames(90);
    // The remaining tile is the stray one: it outlasts the breaking of both walls.
    EXPECT_EQ(hazards<WallTileCollision>().size(), 1u);
}

TEST_F(GrowingTest, ATileOfTwoWallsIsLeftAloneByTheSecondBreak) {
    // In frames from the first break until the shared tile is gone. Both runs draw the same
    // random numbers up to the first break, so the second break must not change the count.
    const auto fade = [&](bool breakBoth) {
        map = TestMap::room();
        map.box("WallArea", {400, FLOOR - 96, 16, 96}).box("WallArea", {520, FLOOR - 96, 16, 96});
        map.box("WallCollisionTile1", {400, FLOOR - 96, 136, 8});
        play();
        growHero(4);
        // The first smoke marks the break, which gives both runs the same starting point for the
        // count.
        const auto broken = [&] { return !sprites("SmokeParticleSprite").empty(); };
        EXPECT_GE(framesUntil(broken, 200, Key::Right), 0);
        const auto gone = [&] { return hazards<WallTileCollision>().empty(); };
        const int taken = framesUntil(gone, 60, breakBoth ? Key::Right : Key::None);
        // The second wall ends at 520 + 16 = 536, so this confirms that only the run meant to
        // break it got through.
        EXPECT_EQ(heroAt().x > 536, breakBoth);
        // If the tile outlasts the first 60 frames, the rest is counted with no key held and added
        // on.
        return taken < 0 ? 60 + framesUntil(gone, 200) : taken;
    };
    const int afterOneBreak = fade(false);
    // A shorter fade could end before the second wall breaks, and the comparison would show
    // nothing.
    EXPECT_GT(afterOneBreak, 40);
    EXPECT_EQ(fade(true), afterOneBreak);
}

TEST_F(GrowingTest, FlatteningRefillsOnlyEmptiedDispensersAndAFlatSlimeEatsNothing) {
    addDispenser(200);
    addDispenser(320);
    play();
    frames(DROP_LANDS);
    ASSERT_GE(framesUntil([&] { return Utils::PlayerLifes == 2; }, 90, Key::Right), 0);
    frames(60);
    // An eaten drop does not come back by itself, even after 60 frames; it takes the flattening
    // below.
    EXPECT_EQ(drops(), 1);

    frames(31, Key::Down);
    EXPECT_EQ(drops(), 2);
    frames(60, Key::Down | Key::Right);
    // A drop lands about 16 to the right of its dispenser's marker, here near 336, so the flat
    // slime has reached it without eating it.
    EXPECT_GT(hero().aabb.right(), 340);
    EXPECT_EQ(drops(), 2);
    EXPECT_EQ(Utils::PlayerLifes, 1);
}

TEST_F(GrowingTest, ADropThatFallsIntoAcidIsReplacedAgainAndAgain) {
    addDispenser(300);
    // The area from 280 to 360 lies under the landing spot near 316, so every drop ends in it.
    map.box("AcidCollisionArea", {280, FLOOR - 48, 80, 48});
    play();
    for (int round = 0; round < 3; ++round) {
        ASSERT_GE(framesUntil([&] { return drops() == 0; }, DROP_LANDS), 0);
        ASSERT_GE(framesUntil([&] { return drops() == 1; }, 30), 0);
    }
}

TEST_F(GrowingTest, ADropOozesThroughGroundThenLiesStillForGood) {
    addDispenser(300);
    map.solid({280, FLOOR - 176, 80, 56});
    play();
    // Far longer than the fall needs, to catch a drop that keeps creeping or sinking.
    frames(10000);
    ASSERT_EQ(drops(), 1);
    const Rect box = hazards<SlimeCollision>()[0]->aabb;
    EXPECT_NEAR(box.center().x, 316, 8);
    EXPECT_NEAR(box.bottom(), FLOOR - 4, 2);
    EXPECT_NEAR(box.width, 10, 2);
    EXPECT_NEAR(box.height, 10, 2);
}

}  // namespace
}  // namespace morvane
