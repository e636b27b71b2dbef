/*
 * Tests the turning obstacles, first by the angle of their clips and then by what they do to a
 * hero. The angles are read after exactly four frames, so they give the turn per frame: 0.025
 * radians for drums, 0.05 for squares and 0.06 for hubs. The last test is about a pushed crate and
 * its place after a death.
 */
#include "game/levels/collisions/spinners.h"

#include "engine/math/scalar.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

using Spinners = LevelTest;

TEST_F(Spinners, TurnAtTheirOwnPaceAndInTheirOwnSense) {
    map.point("TunnelCircleTile", 400, 200)
        .box("TunnelCircleTile", {664, 264, 128, 128}, 180)
        .point("SpinningSquareTile", 800, 200)
        .point("SpinningCounterclockwiseSquareTile", 900, 200)
        .point("SpinningCircleSpriteClockwise", 1000, 200)
        .point("RightSpike", 992, 192)
        .point("SpinningCircleSpriteCounterClockwise", 1150, 200)
        .point("TopSpike", 1142, 192);
    load();
    frames(4);
    const auto drums = sprites("TunnelCircleTile");
    const auto squares = sprites("SpinningSquareSprite");
    const auto hubs = sprites("SpinningCircleSprite");
    const std::pair<const Clip&, double> ANGLES[] = {
        {*drums[0], 0.1},
        {*drums[1], -0.1},
        {squares[0]->child("gfxHandle"), 0.2},
        {squares[1]->child("gfxHandle"), -0.2},
        {hubs[0]->child("rotor"), PI / 2 + 0.24},
        {hubs[1]->child("rotor"), -0.24},
    };
    for (const auto& [clip, angle] : ANGLES) {
        EXPECT_NEAR(toRadians(clip.rotation), angle, 1e-4);
    }
    // The angle is already past 2 degrees after four frames, so the wait ends only once it has
    // dropped back. Those four frames are added to count from the load.
    EXPECT_NEAR(framesUntil([&] { return drums[0]->rotation < 2; }, 200) + 4, 106, 1);
}

TEST_F(Spinners, TheHeroRollsThroughADrumThatFillsTheWay) {
    // The ledge is level with the channel's floor, and the drum turns counter-clockwise.
    map.solid({0, 260, 332, 140})
        .solid({332, 320, 400, 80})
        .solid({376, 0, 48, 172})
        .box("TunnelCircleTile", {464, 304, 128, 128}, 180)
        .start({282, 244});
    load();
    // It sets off as the channel turns away, and meets a cap that holds it back for a while.
    frames(64);
    frames(30, Key::Right);
    EXPECT_LT(heroAt().x, 340);
    EXPECT_GT(framesUntil([&] { return distance(heroAt(), {400, 240}) < 16; }, 60, Key::Right), 0);
    EXPECT_GT(framesUntil([&] { return heroAt().x > 500; }, 60, Key::Right), 0);
    EXPECT_FALSE(hero().dead);
}

TEST_F(Spinners, AHubIsSafeToStandOnUntilItsSpikeComesRound) {
    map.point("SpinningCircleSpriteClockwise", 400, 340).point("RightSpike", 392, 332);
    load();
    putHero({400, 294});
    // The spike starts on the right and turns clockwise, so it has three quarters of a turn to go:
    // 4.71 / 0.06 is about 79 frames.
    EXPECT_FALSE(dies(55));
    EXPECT_LT(heroAt().y, 310);
    EXPECT_TRUE(dies(25));
}

TEST_F(Spinners, APushedCrateStaysWhereItIsAfterADeath) {
    map.point("BoxElement", 200, FLOOR - 16);
    play();
    frames(80, Key::Right);
    // The hero backs away so that nothing touches the crate while it comes to rest.
    frames(30, Key::Left);
    frames(150);
    const Vec2 rest = hazards<BoxCollision>()[0]->position();
    EXPECT_GT(rest.x, 260);
    dieAndReturn();
    EXPECT_LT(distance(hazards<BoxCollision>()[0]->position(), rest), 1);
}

}  // namespace
}  // namespace morvane
