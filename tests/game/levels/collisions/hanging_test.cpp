/*
 * Tests the planks, balls and wires that hang in a level: whether they carry, tip or throw the
 * hero, where they kill, how they are drawn and whether they stay together. Each test places
 * markers on the map, starts play and then reads the clips or collision objects built from them.
 * Those positions are updated by the simulation, so the checks allow a few pixels and often wait
 * for things to settle. Heights grow downward, so a smaller y is higher up.
 */
#include "game/levels/collisions/hanging.h"

#include "game/levels/collisions/live_wire.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

class HangingThings : public LevelTest {
protected:
    // The plank's marker is its middle. The two ropes end at its height, with their centres 40 to
    // either side, and `drop` is their length.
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
    // Links are 7 apart, so a rope of 100 has room for 14, and the plank has two ropes.
    EXPECT_EQ(findMarkers(*Utils::topWorld, "PitChainSprite").size(), 2 * 14u);
    EXPECT_GT(framesUntil([&] { return heroAt().x > 480; }, 150, Key::Right), 0);
    EXPECT_LT(heroAt().y, 260);
}

TEST_F(HangingThings, ATurningPlankTipsTheHeroOffAndIsLevelAfterADeath) {
    map.point("SpinningPitSprite", 400, 300);
    play();
    const Clip& plank = sprites("SpinningPitSprite")[0]->child("gfxHandle");
    // Placed 30 to the right of the plank's middle, so that the hero's weight turns it.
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
    // The ball comes to rest slightly below its marker at 300, pulled down by its own weight.
    EXPECT_NEAR(ball.y, 303, 3);

    putHero({400, 180});
    ASSERT_GT(framesUntil([&] { return ball.y > 310; }, 60), 0);
    // Taken while the ball is pressed down by more than 7 pixels from its rest. The hero then has
    // to rise 20 above this height within 30 frames.
    const double lowest = heroAt().y;
    EXPECT_GT(framesUntil([&] { return heroAt().y < lowest - 20; }, 30), 0);
}

TEST_F(HangingThings, ASpringBallIsASteppingStoneOverAPit) {
    // The pit is too wide for one leap. The ball sits level with the ledges, 64 from each.
    constexpr double TOP = 240;
    // The ledges end at 256 and begin at 464, which leaves a pit 208 wide with the ball in the
    // middle.
    map.start({200, TOP - 16}).solid({16, TOP, 240, 160}).solid({464, TOP, 400, 160});
    map.box("InstantDeathArea", {256, FLOOR - 32, 208, 32});
    map.point("BerryCollisionSprite", 360, TOP + 16);
    play();
    const Clip& ball = *sprites("BerryCollisionSprite")[0];
    const double ballRest = ball.y;

    // A leap onto the ball, which gives under the hero, and a leap off it as it springs back.
    ASSERT_GT(framesUntil([&] { return heroAt().x > 236; }, 30, Key::Right), 0);
    frames(12, Key::Right | Key::Jump);
    frames(6, Key::Right);
    ASSERT_GT(framesUntil([&] { return ball.y > ballRest + 10; }, 40), 0) << "missed the ball";
    // The short wait lets the ball start back up before the second leap; the timing is part of the
    // test.
    frames(4);
    frames(12, Key::Right | Key::Jump);
    EXPECT_GT(framesUntil([&] { return heroAt().x > 480; }, 40, Key::Right), 0);
    EXPECT_LT(heroAt().y, TOP);
    EXPECT_FALSE(hero().dead);
}

TEST_F(HangingThings, OnlyTheTipOfAWireKills) {
    map.point("LightningWireSprite", 600, 200, "wire_0_97");
    play();
    const Rect& tip = hazards<WireCollision>()[0]->aabb;
    // The tip hangs about 96 below the anchor at 200. At 222 the hero is high up on the wire,
    // where touching it must do no harm.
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
    // The rope is drawn in the ball's own coordinates, so its upper end is 64 above the origin.
    EXPECT_LT(distance(rope.back().to, {0, -64}), 1);

    const auto& cable = level().effectsLayer->graphics.paths().at(0).segments;
    // The cable is drawn relative to the camera, so its corner has to be added to get back to
    // level coordinates.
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
    const auto links = findMarkers(*Utils::topWorld, "PitChainSprite");

    double widestSwing = 0;
    // 250 hops of 25 + 15 frames make the ten thousand.
    for (int hop = 0; hop < 250; ++hop) {
        // The hero changes direction after five hops, which takes it to and fro among the hanging
        // things.
        const Keys way = hop / 5 % 2 == 0 ? Key::Right : Key::Left;
        frames(25, way);
        frames(15, way | Key::Jump);
        widestSwing = std::max(widestSwing, std::abs(plank.xPos - 200));
        ASSERT_LT(distance(plank.position(), {200, 306}), 64 + 32);
        // The rope hangs from 360 - 128 = 232. The ball may swing to any side but must keep 128
        // from that point, or the rope has stretched.
        ASSERT_NEAR(distance(ball.position(), {330, 232}), 128, 3);
        ASSERT_LT(distance(berry.position(), {420, 350}), 48);
        // Sixteen links 8 apart, and joints that give a little under load.
        ASSERT_LT(distance(wireTip.center(), {700, 160}), 120 + 3);
        for (const Clip* link : links) {
            double nearest = 1e9;
            // A link that has come loose shows up as one whose nearest neighbour is too far away.
            for (const Clip* other : links) {
                if (other != link) {
                    nearest = std::min(nearest, distance(link->position(), other->position()));
                }
            }
            // Links 7 apart, their clips placed at whole pixels.
            ASSERT_LT(nearest, 7 + 5) << "a link of the chains has come loose";
        }
    }
    // Proof that the hero did jostle the plank; undisturbed, it would pass the limits above
    // without being tested.
    EXPECT_GT(widestSwing, 8);

    // The hero is moved out of reach of everything that hangs, so that the swings can die down.
    putHero({900, FLOOR - 16});
    frames(2000);
    EXPECT_LT(distance(plank.position(), {200, 370}), 4);
    EXPECT_LT(distance(berry.position(), {420, 353}), 4);
    EXPECT_LT(distance(wireTip.center(), {700, 280}), 3);
}

}  // namespace
}  // namespace morvane
