/*
 * Tests the laser emitters: how they turn or travel, what their beams hit and how the beams are
 * drawn. The motion tests only load the level and step it to exact frames, comparing against
 * tables, so those counts start at the load. The other tests start play and put the hero or a
 * crate in the way of a beam. A beam is read through its start and end points, which the collision
 * objects keep up to date, and the drawing is compared with those same points.
 */
#include "game/levels/collisions/lasers.h"

#include "engine/math/scalar.h"
#include "game/levels/collisions/spinners.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

class Lasers : public LevelTest {
protected:
    static int beamAngle(const Laser& laser) {
        const Vec2 beam = laser.beamEnd() - laser.beamStart();
        // The angle is measured clockwise from the right, as y grows downward, so 90 points
        // straight down. Adding 360 before the remainder turns -133 into 227.
        return nearest(toDegrees(std::atan2(beam.y, beam.x)) + 360) % 360;
    }

    /// An emitter that cannot move, firing leftward along the floor from `x`.
    void addFloorBeam(double x) {
        // The area is the rail, and one this small leaves the emitter no room to travel.
        map.point("LaserVerticalRightSprite", x, FLOOR - 16)
            .box("VerticalLaserArea", {x - 16, FLOOR - 32, 32, 32});
    }
};

TEST_F(Lasers, TurretsSweepAndHoldOnACycleOf126Frames) {
    map.point("LaserSprite", 600, 100).point("LaserSpriteBottom", 900, FLOOR);
    load();
    // The angle changes by 2 degrees a frame, from 47 in frame 1 to 133 in frame 44, and rests at
    // either end for 19 frames. Frame 127 repeats frame 1, which gives the cycle of 126.
    const std::pair<int, int> ANGLES[] = {{1, 47},   {44, 133}, {45, 135}, {63, 135}, {64, 133},
                                          {107, 47}, {108, 45}, {126, 45}, {127, 47}};
    int frame = 0;
    for (const auto& [at, angle] : ANGLES) {
        // The exchange returns the frame reached before and stores the new one, so just the
        // difference is run: from 1 to 44 that is 43 frames.
        frames(at - std::exchange(frame, at));
        EXPECT_EQ(beamAngle(*hazards<LaserCollision>()[0]), angle) << at;
        EXPECT_EQ(beamAngle(*hazards<LaserBottomCollision>()[0]), angle + 180) << at;
    }
    const Laser& free = *hazards<LaserCollision>()[0];
    // Nothing stands in this beam's way, so it has its full length.
    EXPECT_NEAR(distance(free.beamStart(), free.beamEnd()), 132, 0.01);
}

TEST_F(Lasers, EmittersRideTheirRailsAndHoldAtEachEnd) {
    map.point("LaserVerticalLeftSprite", 600, 116)
        .point("LaserVerticalRightSprite", 560, 156)
        .box("VerticalLaserArea", {560, 100, 40, 72})
        .point("LaserHorizontalTopSprite", 916, 100)
        .box("VerticalLaserArea", {900, 84, 72, 32});
    load();
    struct Step {
        int frame;
        double down;      // from the top of the rail
        double turning;   // placed at the far end, so it turns back with no hold
        double sideways;  // overruns by a pixel
    };
    // At a pixel a frame the first emitter gets from 116 to 156 in 40 frames, then holds for 32,
    // through frame 72. The way back is the same, so it sets out again in frame 145.
    const Step STEPS[] = {{1, 117, 156, 917},   {2, 118, 155, 918},  {41, 156, 116, 957},
                          {72, 156, 116, 957},  {73, 155, 116, 957}, {74, 154, 117, 956},
                          {144, 116, 156, 916}, {145, 117, 156, 916}};
    const auto emitters = hazards<RailLaser>();
    int frame = 0;
    for (const Step& step : STEPS) {
        frames(step.frame - std::exchange(frame, step.frame));
        EXPECT_EQ(emitters[0]->yPos, step.down) << frame;
        EXPECT_EQ(emitters[1]->yPos, step.turning) << frame;
        EXPECT_EQ(emitters[2]->xPos, step.sideways) << frame;
    }
}

TEST_F(Lasers, EveryKindKillsAHeroWhoWaitsInItsWay) {
    const std::pair<const char*, Vec2> PLACES[] = {
        {"LaserSprite", {400, FLOOR - 128}},
        {"LaserSpriteBottom", {400, FLOOR + 80}},
        {"LaserVerticalLeftSprite", {300, FLOOR - 16}},
        {"LaserVerticalRightSprite", {500, FLOOR - 16}},
        {"LaserHorizontalTopSprite", {400, FLOOR - 128}},
        {"LaserHorizontalBottomSprite", {400, FLOOR + 80}},
    };
    for (const auto& [symbol, at] : PLACES) {
        // Beams from below start inside the floor, and a ray does not meet the shape it starts in.
        map = TestMap::room();
        map.point(symbol, at.x, at.y).box("VerticalLaserArea", Rect::around(at, 16, 16));
        play();
        EXPECT_FALSE(hero().dead) << symbol;
        putHero({400, FLOOR - 16});
        // 126 frames are a full turret cycle, so a sweeping beam has covered all its angles by
        // then.
        EXPECT_TRUE(dies(126)) << symbol;
    }
}

TEST_F(Lasers, APushedCrateSheltersTheHeroFromABeam) {
    addFloorBeam(480);
    map.point("BoxElement", 200, FLOOR - 16);
    play();
    ASSERT_GT(framesUntil([&] { return heroAt().x > 320; }, 400, Key::Right), 0);
    EXPECT_FALSE(dies(60));
    const Vec2 crate = hazards<BoxCollision>()[0]->position();
    // The beam comes from the right and has to end at the crate's near side, about 15 from its
    // centre.
    EXPECT_NEAR(hazards<Laser>()[0]->beamEnd().x, crate.x + 15, 1.5);

    // Now the hero stands between the crate and the emitter, where the beam is not blocked.
    putHero({crate.x + 40, FLOOR - 16});
    EXPECT_TRUE(dies(1)) << "in front of the crate";
}

TEST_F(Lasers, ThinBeamsShareOneCanvasThatHoldsOneFrame) {
    map.point("LaserSpriteBottom", 280, FLOOR).point("LaserSpriteBottom", 1100, FLOOR);
    play();
    const auto canvases = sprites("LaserSpriteContainer");
    ASSERT_EQ(canvases.size(), 1u);
    const auto& paths = canvases[0]->child("container").graphics.paths();
    // Several frames have been drawn by now. A single path of one move and one line shows that the
    // old beams were cleared.
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].segments.size(), 2u) << "the far turret is off camera";
    EXPECT_EQ(paths[0].segments[1].to, hazards<Laser>()[0]->beamEnd());
}

TEST_F(Lasers, ACeilingTurretOffCameraShowsNothingButStillKills) {
    map.point("LaserSprite", 1000, FLOOR - 128);
    play();
    frames(60);
    EXPECT_FALSE(sprites("LaserSprite")[0]->visible);
    EXPECT_TRUE(sprites("BurnParticleSprite").empty());
    EXPECT_TRUE(level().effectsLayer->graphics.paths().empty());

    // A copy, not a reference: it is written back after each frame below, because the camera would
    // otherwise follow the hero to the turret and bring it into view.
    const Rect farAway = level().camera;
    putHero({1000, FLOOR - 16});
    const auto deadUnseen = [&] {
        level().camera = farAway;
        return hero().dead;
    };
    EXPECT_GT(framesUntil(deadUnseen, 126), 0);

    level().camera.x = 900;
    // Called directly instead of running a frame, which would let the camera move off again.
    hazards<LaserCollision>()[0]->updateScreenPosition(level().camera);
    EXPECT_TRUE(sprites("LaserSprite")[0]->visible);
    EXPECT_EQ(level().effectsLayer->graphics.paths().back().segments.back().to,
              hazards<Laser>()[0]->beamEnd() - level().camera.topLeft());
}

}  // namespace
}  // namespace morvane
