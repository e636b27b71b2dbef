#include "game/levels/collisions/hanging.h"

#include "game/levels/collisions/live_wire.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

class HangingThings : public LevelTest {
protected:
    void hangPlank(Vec2 at, double drop) {
        map.point("PitTile", at.x, at.y)
            .box("RopeTile", {at.x - 48, at.y - drop, 16, drop})
            .box("RopeTile", {at.x + 32, at.y - drop, 16, drop});
    }
    void hangBall(Vec2 at, double drop) {
        map.point("PitCircleTile", at.x, at.y).box("RopeTile", {at.x - 8, at.y - drop, 16, drop});
    }
};

TEST_F(HangingThings, TheHeroCrossesAPitOnAHungPlank) {
    map.solid({0, 260, 300, 140}).solid({428, 260, 300, 140}).start({240, 244});
    hangPlank({364, 268}, 100);
    play();
    EXPECT_EQ(findMarkers(*Utils::topWorld, "PitChainSprite").size(), 2 * 14u);
    EXPECT_GT(framesUntil([&] { return heroAt().x > 480; }, 150, Key::Right), 0);
    EXPECT_LT(heroAt().y, 260);
}

TEST_F(HangingThings, ATurningPlankTipsTheHeroOffAndIsLevelAfterADeath) {
    map.point("SpinningPitSprite", 400, 300);
    play();
    const Clip& plank = sprites("SpinningPitSprite")[0]->child("gfxHandle");
    putHero({430, 276});
    frames(90);
    EXPECT_GT(heroAt().y, FLOOR - 20);
    EXPECT_GT(plank.rotation, 30);
    dieAndReturn();
    frames(10);
    EXPECT_NEAR(plank.rotation, 0, 0.01);
}

TEST_F(HangingThings, ASpringBallSagsGivesAndThrowsTheHeroBack) {
    map.point("BerryCollisionSprite", 400, 300);
    play();
    frames(300);
    const Clip& ball = *sprites("BerryCollisionSprite")[0];
    EXPECT_NEAR(ball.y, 303, 3);

    putHero({400, 180});
    ASSERT_GT(framesUntil([&] { return ball.y > 310; }, 60), 0);
    const double lowest = heroAt().y;
    EXPECT_GT(framesUntil([&] { return heroAt().y < lowest - 20; }, 30), 0);
}

TEST_F(HangingThings, OnlyTheTipOfAWireKills) {
    map.point("LightningWireSprite", 600, 200, "wire_0_97");
    play();
    const Rect& tip = hazards<WireCollision>()[0]->aabb;
    EXPECT_NEAR(tip.center().y, 296, 3);

    putHero({600, 222});
    EXPECT_FALSE(dies(8));
    putHero(tip.center());
    EXPECT_TRUE(dies(1));
}

TEST_F(HangingThings, RopesAndCablesAreDrawnFromWhereTheyHang) {
    hangBall({200, 340}, 64);
    map.point("LightningWireSprite", 280, 260, "wire_0_64");
    play();
    const auto& rope = sprites("PitCircleTile")[0]->graphics.paths().at(0).segments;
    EXPECT_LT(distance(rope.back().to, {0, -64}), 1);

    const auto& cable = level().effectsLayer->graphics.paths().at(0).segments;
    const Vec2 corner = level().camera.topLeft();
    EXPECT_LT(distance(cable.front().to + corner, {280, 260}), 1);
    EXPECT_LT(distance(cable.back().to + corner, hazards<WireCollision>()[0]->aabb.center()), 3);
}

TEST_F(HangingThings, SurviveTenThousandFramesOfJostlingAndSettleWhereTheyHung) {
    hangPlank({200, 370}, 64);
    hangBall({330, 360}, 128);
    map.point("BerryCollisionSprite", 420, 350)
        .point("LightningWireSprite", 700, 160, "wire_0_128")
        .solid({480, 200, 32, 200});
    play();
    const LevelCollision& plank = *hazards<PitCollision>()[0];
    const LevelCollision& ball = *hazards<HangingCircleCollision>()[0];
    const Clip& berry = *sprites("BerryCollisionSprite")[0];
    const Rect& wireTip = hazards<WireCollision>()[0]->aabb;

    double widestSwing = 0;
    for (int hop = 0; hop < 250; ++hop) {
        const Keys way = hop / 5 % 2 == 0 ? Key::Right : Key::Left;
        frames(25, way);
        frames(15, way | Key::Jump);
        widestSwing = std::max(widestSwing, std::abs(plank.xPos - 200));
        ASSERT_LT(distance(plank.position(), {200, 306}), 64 + 32);
        ASSERT_NEAR(distance(ball.position(), {330, 232}), 128, 3);
        ASSERT_LT(distance(berry.position(), {420, 350}), 48);
        ASSERT_LT(distance(wireTip.center(), {700, 160}), 128);
    }
    EXPECT_GT(widestSwing, 8);

    putHero({900, FLOOR - 16});
    frames(2000);
    EXPECT_LT(distance(plank.position(), {200, 370}), 4);
    EXPECT_LT(distance(berry.position(), {420, 353}), 4);
}

}  // namespace
}  // namespace morvane
