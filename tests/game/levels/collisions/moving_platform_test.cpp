/*
 * Tests how platforms travel between their points and carry the hero. A platform and its points
 * are tied by the number they share in their marker names, such as the 7 in lift_0_7 and p_7_5. A
 * platform stands for 31 frames, then moves 2 px a frame to its next point and stands again, and
 * the frame limits in these tests follow from that pace.
 */
#include "game/levels/collisions/moving_platform.h"

#include "support/level_fixture.h"

namespace morvane {
namespace {

using MovingPlatforms = LevelTest;

TEST_F(MovingPlatforms, VisitTheirOwnPointsInOrderAndStopAtEach) {
    // The last number in a point's name gives its place in the round, whatever the order on the
    // map. The stops here are points 3, 5, 1 and 3 again, so the round wraps from the highest
    // number to the lowest.
    map.point("PlatformCollisionSprite", 600, 100, "lift_0_7")
        .point("PlatformPoint", 611, 120, "p_7_5")
        .point("PlatformPoint", 651, 120, "p_7_1")
        .point("PlatformPoint", 611, 100, "p_7_3")
        .point("PlatformCollisionSprite", 900, 100, "lift_0_8")
        .point("PlatformPoint", 900, 140, "p_8_1");
    load();
    // The step into frame 37 is only 1 px, since a platform lands exactly on its point. It leaves
    // again in frame 37 + 32 = 69. The slanting way back is about 44.7 px, which takes 23 steps,
    // from frame 161 to 183.
    const std::pair<int, Vec2> ROUTE[] = {
        {31, {600, 100}}, {32, {602, 100}}, {36, {610, 100}},  {37, {611, 100}},  {68, {611, 100}},
        {69, {611, 102}}, {78, {611, 120}}, {129, {651, 120}}, {183, {611, 100}},
    };
    int frame = 0;
    for (const auto& [at, place] : ROUTE) {
        // Runs only the frames since the last entry, so the entries must be in rising order.
        frames(at - std::exchange(frame, at));
        EXPECT_EQ(hazards<PlatformCollision>()[0]->position(), place) << at;
    }
    // With a single point the platform goes there and stays.
    EXPECT_EQ(hazards<PlatformCollision>()[1]->position(), (Vec2{900, 140}));
}

TEST_F(MovingPlatforms, CarryAHeroWhoPressesNothing) {
    // The longest way is 200 px, so 31 + 100 frames are enough and 160 leave some to spare.
    for (const Vec2 goal : {Vec2{700, 250}, Vec2{300, 250}, Vec2{500, 90}, Vec2{500, 370}}) {
        map = TestMap::room();
        map.point("PlatformCollisionSprite", 500, 250, "lift_0_1")
            .point("PlatformPoint", goal.x, goal.y, "p_1_1")
            .start({500, 225});
        load();
        EXPECT_FALSE(dies(160));
        EXPECT_NEAR(heroAt().x, goal.x, 28);
        EXPECT_NEAR(heroAt().y, goal.y - 24, 5);
    }
}

TEST_F(MovingPlatforms, FerryTheHeroOverAPitThatItCannotJump) {
    // Ledges 320 apart over a deadly pit, and a platform docked 36 from each edge.
    constexpr double TOP = 240;
    constexpr Vec2 NEAR_DOCK{292, TOP + 9};
    constexpr Vec2 FAR_DOCK{540, TOP + 9};
    map.start({200, TOP - 16}).solid({16, TOP, 240, 160}).solid({576, TOP, 400, 160});
    map.box("InstantDeathArea", {256, FLOOR - 32, 320, 32});
    map.point("PlatformCollisionSprite", NEAR_DOCK.x, NEAR_DOCK.y, "lift_0_1")
        .point("PlatformPoint", NEAR_DOCK.x, NEAR_DOCK.y, "p_1_1")
        .point("PlatformPoint", FAR_DOCK.x, FAR_DOCK.y, "p_1_2");
    play();
    const LevelCollision& platform = *hazards<PlatformCollision>()[0];

    // On board while it waits at the near ledge, then still until it docks at the far one.
    // It leaves on its 32nd frame, too soon to board, so the hero waits for its return.
    ASSERT_GT(framesUntil([&] { return platform.position() != NEAR_DOCK; }, 10), 0);
    // Out and back takes 124 + 31 + 124 = 279 frames, within the limit of 400.
    ASSERT_GT(framesUntil([&] { return platform.position() == NEAR_DOCK; }, 400), 0);
    ASSERT_GT(framesUntil([&] { return heroAt().x > NEAR_DOCK.x - 40; }, 30, Key::Right), 0);
    // No key is held from here to the far dock, so only the platform can move the hero.
    ASSERT_GT(framesUntil([&] { return platform.position() != NEAR_DOCK; }, 40), 0);
    ASSERT_NEAR(heroAt().x, NEAR_DOCK.x, 20) << "not on board when it left";
    ASSERT_GT(framesUntil([&] { return platform.position() == FAR_DOCK; }, 200), 0);
    EXPECT_NEAR(heroAt().x, FAR_DOCK.x, 20);
    EXPECT_GT(framesUntil([&] { return heroAt().x > 640; }, 60, Key::Right), 0);
    EXPECT_LT(heroAt().y, TOP);
    EXPECT_FALSE(hero().dead);
}

}  // namespace
}  // namespace morvane
