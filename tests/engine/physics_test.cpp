/*
 * Checks the physics wrapper through small scenes: balls and slabs are placed in pixels, the world
 * is stepped by thirtieths of a second, and positions, masses or lists of wrappers are compared
 * afterwards. Every test gets a fresh world from the fixture, with gravity pulling towards larger
 * y. Scenes about lifetimes hang counting tags on bodies and joints. Others act from a contact
 * listener in the middle of a step, where the world refuses to destroy bodies or joints and takes
 * such work through afterStep instead.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/math/scalar.h"

namespace morvane {
namespace {

// In metres per second squared; sag turns its result into pixels.
constexpr double GRAVITY = 15;

/// Counts the wrappers that carry one and have not gone.
struct Counted : BodyTag {
    // The number must outlive the tag, because the destructor lowers it again.
    explicit Counted(int& alive) : alive(&alive) { ++alive; }
    // A copy would lower the number without ever having raised it.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() override { --*alive; }

    int* alive;
};

class Physics : public testing::Test {
protected:
    // With its radius of 5, a ball at y 0 just touches a slab at y 15, whose top is at 15 - 10 =
    // 5. Fixed rotation keeps friction from turning a slide into a roll.
    Body& ball(Vec2 at, double density = 1) {
        Body& body = *world.createBody(
            {.type = BodyType::Dynamic, .position = at, .fixedRotation = true}, nullptr);
        body.addCircle(5, {.density = density, .friction = 1});
        return body;
    }

    Body& slab(Vec2 at) {
        Body& body = *world.createBody({.position = at}, nullptr);
        body.addBox({.halfWidth = 500, .halfHeight = 10}, {.friction = 1});
        return body;
    }

    void run(int steps) {
        for (; steps > 0; --steps) {
            world.step(1.0 / 30, 5, 5);
        }
    }

    /// How far gravity stretches a spring of that frequency, whatever hangs from it.
    static double sag(double frequency) {
        // A spring of frequency f has the stiffness m(2 PI f)^2, so the mass cancels out of the
        // stretch mg / stiffness. At frequency 1 that is 15 / 39.5 = 0.38 metres, at 2 a quarter
        // of it.
        return GRAVITY / std::pow(2 * PI * frequency, 2) * PIXELS_PER_METRE;
    }

    // The world goes first, and its wrappers' tags with it.
    int bodiesLeft = 0;
    int jointsLeft = 0;
    PhysicsWorld world{{0, GRAVITY}};
};

TEST_F(Physics, ASpringStretchesAndKeepsItsFrequencyWhenTheMassChanges) {
    Body& weight = ball({0, 50});
    Joint& spring = *world.createDistanceJoint(world.groundBody(), weight,
                                               {.anchorB = {0, 50}, .spring = {1, 1}});
    // Three seconds, for the swing to die down before the place is measured.
    run(90);
    EXPECT_NEAR(weight.position().y, 50 + sag(1), 0.2);

    // Four times the radius is sixteen times the mass at the same density, so the stiffness has to
    // follow the new mass for sag to hold.
    weight.replaceWithCircle(20, {.density = 1});
    spring.setLength(80);
    spring.setFrequency(2);
    // Box2D may have put the resting body to sleep, and a sleeper would not move to the new
    // length.
    weight.wake();
    run(90);
    EXPECT_NEAR(weight.position().y, 80 + sag(2), 0.2);
}

TEST_F(Physics, AMouseJointKeepsItsFrequencyToo) {
    Body& weight = ball({0, 0});
    world.createMouseJoint(weight, {.maxForce = 1000, .spring = {1, 1}});
    // The mass changes after the joint is made, so a stiffness worked out once at its making would
    // give another sag.
    weight.replaceWithCircle(20, {.density = 1});
    run(90);
    EXPECT_NEAR(weight.position().y, sag(1), 0.2);
}

TEST_F(Physics, ARodWithoutAFrequencyIsRigid) {
    Body& weight = ball({0, 50});
    world.createDistanceJoint(world.groundBody(), weight, {.anchorB = {0, 50}});
    run(30);
    EXPECT_NEAR(weight.position().y, 50, 0.1);
}

TEST_F(Physics, ABodyWithoutDensityWeighsOneKilogram) {
    Body& eye = ball({0, 10}, 0);
    world.createDistanceJoint(world.groundBody(), eye, {.anchorB = {0, 10}, .spring = {10, 0.1}});
    run(30);
    EXPECT_EQ(eye.mass(), 1);
    EXPECT_NEAR(eye.position().y, 10 + sag(10), 0.1);

    // This one gets its weight by a change of type, not at its making, and must come to the same
    // kilogram.
    Body& tile = slab({0, 300});
    tile.setType(BodyType::Dynamic);
    EXPECT_EQ(tile.mass(), 1);
}

TEST_F(Physics, NewFrictionActsOnAContactThatExists) {
    slab({0, 15});
    Body& puck = ball({0, 0});
    // The contact has to exist with the old friction of 1 before the surface changes.
    run(10);
    puck.setSurface(0, 0);
    puck.setVelocity({2, 0});
    run(10);
    EXPECT_NEAR(puck.velocity().x, 2, 0.01);
}

TEST_F(Physics, AJointAskedForInPostSolveIsMadeAfterTheStep) {
    struct Glue : PostSolveListener {
        void postSolve(Body& a, Body& b, std::span<const float>) override {
            // Either argument may be the ball, so it is picked by its type.
            Body* body = a.type() == BodyType::Dynamic ? &a : &b;
            world->afterStep([this, body] {
                world->createRevoluteJoint(*body, world->groundBody(),
                                           {.anchor = body->position()});
            });
        }
        PhysicsWorld* world = nullptr;
    } glue;
    glue.world = &world;
    world.setContactListener(&glue);
    Body& floor = slab({0, 15});
    Body& blob = ball({0, 0});
    run(1);
    // From here the joint alone holds the ball: in one second of free fall it would drop 15 / 2 =
    // 7.5 metres, far past the tolerance of one pixel.
    world.destroyBody(&floor);
    run(30);
    EXPECT_NEAR(blob.position().y, 0, 1);

    world.destroyBody(&blob);
    EXPECT_TRUE(world.joints().empty());
}

TEST_F(Physics, ABodyThatGoesTakesItsJointsAndLeavesTheRestInTheOrderOfTheirMaking) {
    Body& a = ball({0, 0});
    Body& b = ball({20, 0});
    Body& c = ball({40, 0});
    Body& d = ball({60, 0});
    Joint* ab = world.createDistanceJoint(a, b, {.anchorA = {0, 0}, .anchorB = {20, 0}});
    Joint* cd = world.createDistanceJoint(c, d, {.anchorA = {40, 0}, .anchorB = {60, 0}});
    Joint* bc = world.createRevoluteJoint(b, c, {.anchor = {30, 0}});
    Joint* held = world.createMouseJoint(d, {.target = {60, 0}, .maxForce = 10});
    ASSERT_EQ(world.joints(), (std::vector{ab, cd, bc, held}));
    for (Body* body : world.bodies()) {
        body->tag = std::make_unique<Counted>(bodiesLeft);
    }
    for (Joint* joint : world.joints()) {
        joint->tag = std::make_unique<Counted>(jointsLeft);
    }

    // Takes ab and bc along. Filling each gap with the last entry would leave held before cd, so
    // the removal has to close up the list instead.
    world.destroyBody(&b);
    // The ground body is not part of this list.
    EXPECT_EQ(world.bodies(), (std::vector{&a, &c, &d}));
    EXPECT_EQ(world.joints(), (std::vector{cd, held}));
    EXPECT_EQ(bodiesLeft, 3);
    EXPECT_EQ(jointsLeft, 2);
    world.destroyJoint(cd);
    EXPECT_EQ(world.joints(), (std::vector{held}));
    EXPECT_EQ(jointsLeft, 1);
    Body& e = ball({80, 0});
    EXPECT_EQ(world.bodies(), (std::vector{&a, &c, &d, &e}));
}

TEST_F(Physics, TheWorldFreesEveryWrapperWhenItGoesTheGroundsToo) {
    // Declared outside the block, so that it is still there when the closing world drops its tags.
    int left = 0;
    {
        PhysicsWorld closing({0, 0});
        Body& body =
            *closing.createBody({.type = BodyType::Dynamic}, std::make_unique<Counted>(left));
        closing.groundBody().tag = std::make_unique<Counted>(left);
        closing.createRevoluteJoint(closing.groundBody(), body, {})->tag =
            std::make_unique<Counted>(left);
        ASSERT_EQ(left, 3);
    }
    EXPECT_EQ(left, 0);
}

TEST_F(Physics, ABodyOrJointAskedToGoDuringAStepStopsTheProgramAndGoesRightAfter) {
    // Other tests of the suite start threads, so the child starts afresh rather than as a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    /// Going ends the process as a success, so a stop that frees its wrapper first is no death.
    struct Tripwire : BodyTag {
        ~Tripwire() override { std::_Exit(0); }
    };
    struct Remover : PostSolveListener {
        void postSolve(Body& a, Body& b, std::span<const float>) override {
            remove(a.type() == BodyType::Dynamic ? a : b);
        }
        std::function<void(Body&)> remove;
    } remover;
    Body& floor = slab({0, 15});
    Body& blob = ball({0, 0});
    // Pinned at its centre well above the floor, so that the blob's contact is the one the
    // listener hears of.
    Body& hanging = ball({100, -50});
    Joint* hinge = world.createRevoluteJoint(world.groundBody(), hanging, {.anchor = {100, -50}});
    world.setContactListener(&remover);
    // Called inside EXPECT_DEATH, so it runs in the child process; the parent's blob and hinge get
    // no tripwire and are used again below.
    const auto duringSteps = [&](std::function<void(Body&)> remove) {
        blob.tag = std::make_unique<Tripwire>();
        hinge->tag = std::make_unique<Tripwire>();
        remover.remove = std::move(remove);
        run(3);
    };

    // All that the child says, so that a stop of Box2D's own after the line is no pass.
    const auto stop = [](const char* call) {
        return testing::Eq(std::string(program_invocation_short_name) + ": PhysicsWorld::" + call +
                           " called during a physics step; ask afterStep\n");
    };
    EXPECT_DEATH(duringSteps([&](Body& body) { world.destroyBody(&body); }), stop("destroyBody"));
    EXPECT_DEATH(duringSteps([&](Body&) { world.destroyJoint(hinge); }), stop("destroyJoint"));

    blob.tag = std::make_unique<Counted>(bodiesLeft);
    hinge->tag = std::make_unique<Counted>(jointsLeft);
    remover.remove = [&](Body& body) {
        // The hinge holds the other body and would not go with the blob, so it needs a call of its
        // own.
        world.afterStep([this, gone = &body, hinge] {
            world.destroyBody(gone);
            world.destroyJoint(hinge);
        });
    };
    run(1);
    EXPECT_EQ(world.bodies(), (std::vector{&floor, &hanging}));
    EXPECT_TRUE(world.joints().empty());
    EXPECT_EQ(bodiesLeft + jointsLeft, 0);
}

TEST_F(Physics, AReshapedBodyIsFoundAtOnce) {
    Body& box = slab({0, 0});
    // No step comes between this and the queries. The point (0, 190) lies in the new shape alone,
    // (100, 0) in the old one alone.
    box.reshapeBox({.halfWidth = 10, .halfHeight = 200}, {0, 0});
    const auto any = [](const Body&) { return true; };
    EXPECT_EQ(world.bodyAt({0, 190}, any), &box);
    EXPECT_EQ(world.bodyAt({100, 0}, any), nullptr);

    // Behind the box for a ray from the right, so the nearer hit must win: the box's edge at x 10.
    ball({-50, 190});
    const auto hit = world.rayCast({100, 190}, {-100, 190});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, &box);
    EXPECT_NEAR(hit->point.x, 10, 0.01);
}

}  // namespace
}  // namespace morvane
