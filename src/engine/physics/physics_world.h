// A thin layer over Box2D that works in pixels and keeps springs, masses and contacts honest.
//
// Positions and lengths are pixels, angles radians. Velocities (m/s), gravity (m/s^2), impulses,
// forces and torques stay in Box2D's units. The world owns all bodies and joints.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/vec2.h"

class b2Body;
class b2Joint;
class b2Shape;

namespace morvane {

constexpr double PIXELS_PER_METRE = 30;

class PhysicsWorld;

/// What the game knows about a body, or a joint.
struct BodyTag {
    virtual ~BodyTag() = default;
};

enum class BodyType { Static, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Static;
    Vec2 position;
    double angle = 0;
    double linearDamping = 0;
    double angularDamping = 0;
    bool fixedRotation = false;
};

struct Filter {
    std::uint16_t category = 1;
    std::uint16_t mask = 0xFFFF;
    std::int16_t group = 0;
};

struct FixtureDef {
    double density = 0;
    double friction = 0.2;
    double restitution = 0;
    Filter filter;
};

struct BoxShape {
    double halfWidth = 0;
    double halfHeight = 0;
    Vec2 offset;
    double angle = 0;
};

class Body {
public:
    std::unique_ptr<BodyTag> tag;

    /// A dynamic body whose fixtures have no density weighs 1 kg.
    void addBox(const BoxShape& box, const FixtureDef& fixture);
    void addCircle(double radius, const FixtureDef& fixture, Vec2 offset = {});
    /// Convex, 3 to 8 corners, relative to the body.
    void addPolygon(std::span<const Vec2> corners, const FixtureDef& fixture);
    /// Replaces all fixtures by one circle.
    void replaceWithCircle(double radius, const FixtureDef& fixture);
    /// Changes the one box fixture and moves the body; queries find the new shape at once.
    void reshapeBox(const BoxShape& box, Vec2 position);

    Vec2 position() const;
    /// The centre of mass.
    Vec2 center() const;
    double angle() const;
    void setPosition(Vec2 position);
    void setAngle(double angle);
    void setTransform(Vec2 position, double angle);
    Vec2 toWorld(Vec2 local) const;

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    double angularVelocity() const;
    void setAngularVelocity(double velocity);
    /// At the centre of mass, or at a point of the world. Both wake the body.
    void applyImpulse(Vec2 impulse);
    void applyImpulse(Vec2 impulse, Vec2 at);
    double mass() const;

    BodyType type() const;
    void setType(BodyType type);
    /// An inactive body neither moves nor collides.
    void setActive(bool active);
    void wake();

    // These apply to every fixture, and to contacts that already exist.
    void setSurface(double friction, double restitution);
    void setFilter(const Filter& filter);

    /// Whether any of its shapes overlaps any of the other's, whatever their filters.
    bool overlaps(const Body& other) const;

private:
    friend class PhysicsWorld;

    Body(b2Body* body, int& shapesSinceStep) : body(body), shapesSinceStep(&shapesSinceStep) {}
    void addFixture(const b2Shape& shape, const FixtureDef& fixture);
    void massChanged();

    b2Body* body;
    /// The world's count of the shapes made since its last step.
    int* shapesSinceStep;
};

struct Spring {
    double frequency = 0;  // Hz; 0 makes a distance joint rigid
    double dampingRatio = 0;
};

struct DistanceJointDef {
    Vec2 anchorA;  // world points; their distance is the rest length
    Vec2 anchorB;
    Spring spring;
    bool collideConnected = false;
};

struct RevoluteJointDef {
    struct Limit {
        double lower = 0;
        double upper = 0;
    };
    struct Motor {
        double speed = 0;  // rad/s
        double maxTorque = 0;
    };

    Vec2 anchor;  // world point
    std::optional<Limit> limit;
    std::optional<Motor> motor;
    bool collideConnected = false;
};

struct MouseJointDef {
    Vec2 target;  // world point; the body is held by the point of it that lies there now
    double maxForce = 0;
    Spring spring{5, 0.7};
};

class Joint {
public:
    /// Goes with the joint, however the joint goes.
    std::unique_ptr<BodyTag> tag;

    Vec2 anchorA() const;
    Vec2 anchorB() const;

    /// Distance and mouse joints. The frequency holds however the bodies' masses change.
    void setFrequency(double frequency);
    /// Distance joints.
    double length() const;
    void setLength(double length);
    /// Revolute joints.
    double angle() const;
    void setMotor(const std::optional<RevoluteJointDef::Motor>& motor);
    void setLimit(const std::optional<RevoluteJointDef::Limit>& limit);
    /// Mouse joints.
    void setTarget(Vec2 target);
    void setMaxForce(double force);

private:
    friend class Body;
    friend class PhysicsWorld;

    Joint(b2Joint* joint, Spring spring) : joint(joint), spring(spring) {}
    void tuneSpring();

    b2Joint* joint;
    Spring spring;
};

/// Hears of each solved contact during a step, when the world is locked.
class PostSolveListener {
public:
    virtual ~PostSolveListener() = default;
    virtual void postSolve(Body& a, Body& b, std::span<const float> normalImpulses) = 0;
};

struct RayHit {
    Body* body = nullptr;
    Vec2 point;
    double fraction = 0;
};

class PhysicsWorld {
public:
    /// Resting bodies may sleep.
    explicit PhysicsWorld(Vec2 gravity);
    ~PhysicsWorld();

    void step(double seconds, int velocityIterations, int positionIterations);
    /// Runs `action` right after the current step, or at once outside a step.
    void afterStep(std::function<void()> action);
    void setContactListener(PostSolveListener* listener);

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    Body* createBody(const BodyDef& def, std::unique_ptr<BodyTag> tag);
    /// Its joints go with it. Nothing goes during a step: a call from a listener frees nothing
    /// and stops the program at once, with a line on standard error that says to ask `afterStep`.
    void destroyBody(Body* body);
    /// A static body at the origin with no fixture and no tag: the fixed end of joints.
    Body& groundBody();

    Joint* createDistanceJoint(Body& a, Body& b, const DistanceJointDef& def);
    Joint* createRevoluteJoint(Body& a, Body& b, const RevoluteJointDef& def);
    Joint* createMouseJoint(Body& body, const MouseJointDef& def);
    /// Stops the program during a step, as `destroyBody` does; ask `afterStep`.
    void destroyJoint(Joint* joint);

    /// The first body that `accept` takes and that has a shape around `point`, or null.
    Body* bodyAt(Vec2 point, const std::function<bool(const Body&)>& accept) const;
    /// The shape nearest to `from` that the segment enters, whatever the filters.
    std::optional<RayHit> rayCast(Vec2 from, Vec2 to) const;

    /// Without the ground body.
    std::vector<Body*> bodies() const;
    std::vector<Joint*> joints() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace morvane
