#include "game/levels/collisions/moving_platform.h"

#include "support/level_fixture.h"

namespace morvane {
namespace {

using MovingPlatforms = LevelTest;

TEST_F(MovingPlatforms, VisitTheirOwnPointsInOrderAndStopAtEach) {
    map.point("PlatformCollisionSprite", 600, 100, "lift_0_7")
        .point("PlatformPoint", 611, 120, "p_7_5")
        .point("PlatformPoint", 651, 120, "p_7_1")
        .point("PlatformPoint", 611, 100, "p_7_3")
        .point("PlatformCollisionSprite", 900, 100, "lift_0_8")
        .point("PlatformPoint", 900, 140, "p_8_1");
    load();
    const std::pair<int, Vec2> ROUTE[] = {
        {31, {600, 100}}, {32, {602, 100}}, {36, {610, 100}},  {37, {611, 100}},  {68, {611, 100}},
        {69, {611, 102}}, {78, {611, 120}}, {129, {651, 120}}, {183, {611, 100}},
    };
    int frame = 0;
    for (const auto& [at, place] : ROUTE) {
        frames(at - std::exchange(frame, at));
        EXPECT_EQ(hazards<PlatformCollision>()[0]->position(), place) << at;
    }
    EXPECT_EQ(hazards<PlatformCollision>()[1]->position(), (Vec2{900, 140}));
}

TEST_F(MovingPlatforms, CarryAHeroWhoPressesNothing) {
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

}  // namespace
}  // namespace morvane
