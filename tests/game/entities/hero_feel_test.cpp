// The figures that the maps are built to. If one of them moves, levels break.
#include "support/level_fixture.h"

namespace morvane {
namespace {

/// Pixels and frames.
struct Figures {
    int size;
    Vec2 box;
    double speed;
    double coast;
    double tapJump;
    double fullJump;
    double easyLedge;
    double hopelessLedge;
    double gap;
    double step;
    double passage;
};

// One row per size, with values in the order of the fields above. Size 1, for example, rises 42
// pixels on a tapped jump and 63 on a held one, must get onto a 64 pixel ledge and must not get
// onto a 96 pixel one.
constexpr Figures FIGURES[] = {
    {1, {30, 27}, 3.5, 44, 42, 63, 64, 96, 136, 34, 28},
    {2, {45, 43}, 3.5, 39, 61, 92, 80, 128, 176, 46, 44},
    {3, {61, 59}, 3.5, 35, 66, 106, 96, 144, 200, 54, 64},
    {4, {79, 77}, 3.2, 30, 68, 110, 112, 160, 208, 58, 82},
};
// A fraction of the figure, not a distance: a speed of 3.5 may be off by 0.35, a coast of 44 by
// 4.4.
constexpr double TOLERANCE = 0.1;
constexpr double OBSTACLE_X = 400;

// The figure has to be positive, since a negative one would give a negative tolerance. It is also
// expanded twice, so only the measured side may run frames.
#define EXPECT_ABOUT(measured, figure) EXPECT_NEAR(measured, figure, TOLERANCE*(figure))

class HeroFeel : public LevelTest {
protected:
    void playAtSize(int size) {
        play();
        // Y grows downwards, so this lifts the hero 12 pixels for each size above 1 (36 for size
        // 4) to make room for growing. The 90 frames afterwards let it drop and settle.
        putHero(heroAt() - Vec2{0, 12.0 * (size - 1)});
        growHero(size);
        frames(90);
    }

    /// How far the hero gets in that many frames.
    Vec2 travel(int count, Keys held) {
        const Vec2 from = heroAt();
        frames(count, held);
        return heroAt() - from;
    }

    // Call it with the hero at rest on the ground. All 120 frames run even once the peak is past,
    // which gives the hero time to land before the next measurement.
    double jumpHeight(int heldFrames) {
        const double ground = heroAt().y;
        double top = ground;
        for (int frame = 0; frame < 120; ++frame) {
            frames(1, frame < heldFrames ? Key::Jump : Key::None);
            top = std::min(top, heroAt().y);
        }
        return ground - top;
    }

    // A negative count from framesUntil means the 300 frames ran out, so a blocked hero yields
    // false.
    bool reaches(double x, Keys held) {
        return framesUntil([&] { return heroAt().x > x; }, 300, held) >= 0;
    }

    bool rollsPast(int size, const Rect& obstacle) {
        map = TestMap::room().solid(obstacle);
        playAtSize(size);
        return reaches(obstacle.right(), Key::Right);
    }

    /// Tries running jumps from several distances before the obstacle.
    bool jumpsOnto(int size, const Rect& platform) {
        // Fifteen run-ups, each in a freshly started level on the map the caller has set, with the
        // jump mark moving from x 416 back to 304.
        for (double lead = -16; lead <= 96; lead += 8) {
            playAtSize(size);
            // The result doesn't matter here: a hero stopped by the ledge short of the mark jumps
            // from where it stands.
            reaches(OBSTACLE_X - lead, Key::Right);
            frames(140, Key::Right | Key::Jump);
            if (heroAt().x > platform.x + 16 && heroAt().y < platform.y) {
                return true;
            }
        }
        return false;
    }

    bool climbsLedge(int size, double height) {
        const Rect ledge{OBSTACLE_X, FLOOR - height, 800, height};
        map = TestMap::room().solid(ledge);
        return jumpsOnto(size, ledge);
    }

    /// Holds the keys until the hero sticks, and a moment longer.
    void leapToGlue(Keys direction) {
        // Jump is let go for the last two frames, so the next leap begins with a new press.
        framesUntil([&] { return hero().IS_STICKED; }, 60, direction | Key::Jump);
        frames(2, direction);
    }

    /// Pixels gained per frame while `leap` is repeated.
    double climbRate(const std::function<void()>& leap) {
        const double from = heroAt().y;
        const int start = driver->frameCount();
        // The leap has to run at least one frame or this never ends. The last leap may run past
        // 400 frames, which is why the rate divides by the frames really spent.
        while (driver->frameCount() < start + 400) {
            leap();
        }
        return (from - heroAt().y) / (driver->frameCount() - start);
    }
};

TEST_F(HeroFeel, RestsRollsAndJumps) {
    for (const Figures& figures : FIGURES) {
        SCOPED_TRACE(figures.size);
        playAtSize(figures.size);
        EXPECT_ABOUT(hero().aabb.width, figures.box.x);
        EXPECT_ABOUT(hero().aabb.height, figures.box.y);
        EXPECT_ABOUT(jumpHeight(3), figures.tapJump);
        EXPECT_ABOUT(jumpHeight(60), figures.fullJump);
        // A run-up, so that the speed is taken at full pace. The coast must follow directly, while
        // the hero is still moving.
        frames(60, Key::Right);
        EXPECT_ABOUT(travel(60, Key::Right).x / 60, figures.speed);
        EXPECT_ABOUT(travel(120, Key::None).x, figures.coast);
    }
}

TEST_F(HeroFeel, SquashesOnLandingAndSpringsBack) {
    play();
    // A copy, because the hero's own box changes with every squash.
    const Rect atRest = hero().aabb;
    putHero(heroAt() - Vec2{0, 160});
    double flattest = atRest.height;
    double widest = atRest.width;
    for (int frame = 0; frame < 40; ++frame) {
        frames(1);
        flattest = std::min(flattest, hero().aabb.height);
        widest = std::max(widest, hero().aabb.width);
    }
    EXPECT_LT(flattest, 0.85 * atRest.height) << flattest;
    EXPECT_GT(widest, 1.05 * atRest.width) << widest;
    frames(60);
    EXPECT_ABOUT(hero().aabb.height, atRest.height);
}

TEST_F(HeroFeel, RollsUpStepsAndThroughPassages) {
    // Steps stand on the floor, while roofs are 200 pixel blocks hanging with their underside
    // `gap` above it.
    const auto step = [](double height) { return Rect{OBSTACLE_X, FLOOR - height, 96, height}; };
    const auto roof = [](double gap) { return Rect{OBSTACLE_X, FLOOR - gap - 200, 96, 200}; };
    for (const Figures& figures : FIGURES) {
        SCOPED_TRACE(figures.size);
        // Counted in whole pixels from well inside the figure outwards, up to the first failure:
        // given long enough, a slime also squeezes through some lower gaps, but not reliably.
        double highestStep = std::floor(figures.step * (1 - 2 * TOLERANCE)) - 1;
        // For a figure of 34 the first step tried is 27 pixels. If that already fails, the count
        // stays at 26, below the 30.6 that the check accepts.
        while (rollsPast(figures.size, step(highestStep + 1))) {
            ++highestStep;
        }
        EXPECT_ABOUT(highestStep, figures.step);

        double lowestPassage = std::ceil(figures.passage * (1 + 2 * TOLERANCE)) + 1;
        // The mirror image: for a figure of 28 the first gap tried is 34. The lower bound keeps
        // the roof from reaching the floor.
        while (lowestPassage > 1 && rollsPast(figures.size, roof(lowestPassage - 1))) {
            --lowestPassage;
        }
        EXPECT_ABOUT(lowestPassage, figures.passage);
    }
}

TEST_F(HeroFeel, JumpsOntoLedgesAndOverGaps) {
    for (const Figures& figures : FIGURES) {
        SCOPED_TRACE(figures.size);
        EXPECT_TRUE(climbsLedge(figures.size, figures.easyLedge));
        // Every run-up has to fail here, while one success is enough above.
        EXPECT_FALSE(climbsLedge(figures.size, figures.hopelessLedge));

        const Rect farSide{OBSTACLE_X + figures.gap, 200, 640, 200};
        // Both sides have their top at y 200, so only the width of the gap counts. For size 1 it
        // runs from x 400 to 536.
        map = TestMap::room().solid({0, 200, OBSTACLE_X, 200}).solid(farSide).start({96, 184});
        EXPECT_TRUE(jumpsOnto(figures.size, farSide));
    }
}

TEST_F(HeroFeel, FlattenedItSlidesFasterAndFitsASlot) {
    // Leaves a slot 16 pixels high between x 800 and 896, far too low for the upright hero, whose
    // passage figure is 28.
    map.solid({800, FLOOR - 216, 96, 200});
    play();
    frames(60, Key::Down);
    EXPECT_ABOUT(hero().aabb.width, 37);
    EXPECT_ABOUT(hero().aabb.height, 16);
    frames(40, Key::Down | Key::Right);
    EXPECT_ABOUT(travel(60, Key::Down | Key::Right).x / 60, 4.8);
    EXPECT_TRUE(reaches(920, Key::Down | Key::Right));
}

TEST_F(HeroFeel, ClimbsAGlueyWall) {
    map.box("StickyCollisionArea", {200, -1200, 32, 1600});
    play();
    frames(60, Key::Right);
    // A leap away, and back with the jump let go.
    EXPECT_ABOUT(climbRate([&] {
                     frames(6, Key::Left | Key::Jump);
                     framesUntil([&] { return hero().IS_STICKED; }, 60, Key::Right);
                     frames(2, Key::Right);
                 }),
                 1.5);
}

TEST_F(HeroFeel, ClimbsOnlyANarrowGlueyShaft) {
    // The width is the clear space between the walls: the left one ends at 200 - width, the right
    // one begins at 200.
    for (const auto& [width, climbable] : {std::pair{64.0, true}, {80, true}, {112, false}}) {
        map = TestMap::room()
                  .box("StickyCollisionArea", {168 - width, -1200, 32, 1600})
                  .box("StickyCollisionArea", {200, -1200, 32, 1600})
                  .start({200 - width / 2, FLOOR - 16});
        play();
        frames(40, Key::Right);
        const double rate = climbRate([&] {
            for (const Keys direction : {Key::Left, Key::Right}) {
                // The hero still sticks to the wall it is leaving, and leapToGlue waits for just
                // that flag, so a frame of jumping comes first.
                frames(1, direction | Key::Jump);
                leapToGlue(direction);
            }
        });
        EXPECT_EQ(rate > 1, climbable) << width << " px wide: " << rate;
    }
}

TEST_F(HeroFeel, RidesAFan) {
    map.box("FanArea", {48, -1200, 128, 1600});
    play();
    // Rising makes y smaller, hence the minus sign.
    EXPECT_ABOUT(-travel(40, Key::None).y / 40, 5);
}

}  // namespace
}  // namespace morvane
