/*
 * Wraps Box2D's bodies and joints in Body and Joint objects and converts between pixels and metres
 * at the border. Each Box2D object carries its wrapper's address in its user data, which is how
 * contacts, queries, ray casts and list walks find the way back. Adding a shape or changing a
 * body's type ends in massChanged, which also retunes the joints attached to the body. The world
 * is locked during a step, so work asked for by a listener waits in a queue that step empties
 * afterwards. The world and its bodies share one count of new shapes, which destroyBody consults.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/text/printable.h"

namespace morvane {
namespace {

/// Box2D's broad phase searches the shapes made or moved since the last step for each shape that
/// goes, so that all of them going costs the square of their number. A step of no time finds their
/// contacts, which empties that list, and moves nothing; from about this many new shapes on, it
/// costs less than the searches that it spares. Play makes a few dozen at most between two steps,
/// and must meet no extra step, which could change the order of contacts and so the play.
constexpr int SHAPES_WORTH_A_STEP = 1024;

// For lengths and positions only: 45 pixels become 45 / 30 = 1.5 metres. Values already in Box2D's
// units go through narrow instead.
float metres(double pixels) {
    return static_cast<float>(pixels / PIXELS_PER_METRE);
}

b2Vec2 metres(Vec2 pixels) {
    return {metres(pixels.x), metres(pixels.y)};
}

Vec2 pixels(b2Vec2 metres) {
    return {metres.x * PIXELS_PER_METRE, metres.y * PIXELS_PER_METRE};
}

float narrow(double value) {
    return static_cast<float>(value);
}

b2Vec2 narrow(Vec2 value) {
    return {narrow(value.x), narrow(value.y)};
}

b2BodyType toBox2D(BodyType type) {
    return type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
}

b2Filter toBox2D(const Filter& filter) {
    b2Filter converted;
    converted.categoryBits = filter.category;
    converted.maskBits = filter.mask;
    converted.groupIndex = filter.group;
    return converted;
}

void setBox(b2PolygonShape& shape, const BoxShape& box) {
    shape.SetAsBox(metres(box.halfWidth), metres(box.halfHeight), metres(box.offset),
                   narrow(box.angle));
}

// Box2D keeps the way back to our objects as an integer.
// NOLINTBEGIN(performance-no-int-to-ptr)
Body& wrapperOf(b2Body* body) {
    return *reinterpret_cast<Body*>(body->GetUserData().pointer);
}

Joint& wrapperOf(b2Joint* joint) {
    return *reinterpret_cast<Joint*>(joint->GetUserData().pointer);
}
// NOLINTEND(performance-no-int-to-ptr)

/// Box2D puts each new body or joint at the head of its list, so the list read backwards is the
/// order of creation.
template <class T, class Box2D>
std::vector<T*> inCreationOrder(Box2D* newest, const T* except = nullptr) {
    std::vector<T*> list;
    for (; newest; newest = newest->GetNext()) {
        // Leaves out the one wrapper the caller names, which is how bodies() hides the ground;
        // with null nothing is skipped.
        if (T* wrapper = &wrapperOf(newest); wrapper != except) {
            list.push_back(wrapper);
        }
    }
    std::ranges::reverse(list);
    return list;
}

}  // namespace

// The add methods all end here. CreateFixture clones the shape, so callers can pass one that lives
// on their stack.
void Body::addFixture(const b2Shape& shape, const FixtureDef& fixture) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = narrow(fixture.density);
    def.friction = narrow(fixture.friction);
    def.restitution = narrow(fixture.restitution);
    def.filter = toBox2D(fixture.filter);
    body->CreateFixture(&def);
    ++*shapesSinceStep;
    // Must follow CreateFixture, which may have changed the mass that the springs depend on.
    massChanged();
}

// Gives a massless dynamic body 1 kg at its origin, then retunes the joints attached to it. The
// inertia given is 0, so such a body gets no spin from impulses or contacts until a fixture with
// density makes Box2D work out the mass anew.
void Body::massChanged() {
    if (body->GetType() == b2_dynamicBody && body->GetMass() == 0) {
        const b2MassData oneKilogram{1, {0, 0}, 0};
        body->SetMassData(&oneKilogram);
    }
    // Spring stiffness is worked out from the masses of both bodies, so it goes stale whenever one
    // of them changes.
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        wrapperOf(edge->joint).tuneSpring();
    }
}

void Body::addBox(const BoxShape& box, const FixtureDef& fixture) {
    b2PolygonShape shape;
    setBox(shape, box);
    addFixture(shape, fixture);
}

void Body::addCircle(double radius, const FixtureDef& fixture, Vec2 offset) {
    b2CircleShape shape;
    shape.m_radius = metres(radius);
    shape.m_p = metres(offset);
    addFixture(shape, fixture);
}

void Body::addPolygon(std::span<const Vec2> corners, const FixtureDef& fixture) {
    std::vector<b2Vec2> points(corners.size());
    std::ranges::transform(corners, points.begin(), [](Vec2 corner) { return metres(corner); });
    b2PolygonShape shape;
    // Set builds the convex hull itself, so the corners may come in either winding. Corners that
    // lie almost on top of each other are merged.
    shape.Set(points.data(), static_cast<int32>(points.size()));
    addFixture(shape, fixture);
}

void Body::replaceWithCircle(double radius, const FixtureDef& fixture) {
    // DestroyFixture unlinks the head of the list, so asking for the head again walks through all
    // of them. The body has no shape until addCircle, which also settles mass and springs.
    while (b2Fixture* old = body->GetFixtureList()) {
        body->DestroyFixture(old);
    }
    addCircle(radius, fixture);
}

void Body::reshapeBox(const BoxShape& box, Vec2 position) {
    // Edits the shape inside the existing fixture, so the body needs a fixture and the first must
    // be a polygon. Mass, friction and filter stay as they were.
    setBox(*static_cast<b2PolygonShape*>(body->GetFixtureList()->GetShape()), box);
    // The broad phase follows only a change of transform, so this comes second.
    setPosition(position);
}

Vec2 Body::position() const {
    return pixels(body->GetPosition());
}

Vec2 Body::center() const {
    return pixels(body->GetWorldCenter());
}

double Body::angle() const {
    return body->GetAngle();
}

void Body::setPosition(Vec2 position) {
    // Whatever sleeps on a floor that is taken away would be left hanging.
    if (body->GetType() == b2_staticBody) {
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            // Box2D keeps a contact as soon as two bounding boxes meet; only bodies that really
            // touch can be resting on this one.
            if (edge->contact->IsTouching()) {
                edge->other->SetAwake(true);
            }
        }
    }
    body->SetTransform(metres(position), body->GetAngle());
}

void Body::setAngle(double angle) {
    body->SetTransform(body->GetPosition(), narrow(angle));
}

// Does not go through setPosition, so it wakes nothing that rests on a static body.
void Body::setTransform(Vec2 position, double angle) {
    body->SetTransform(metres(position), narrow(angle));
}

Vec2 Body::toWorld(Vec2 local) const {
    return pixels(body->GetWorldPoint(metres(local)));
}

Vec2 Body::velocity() const {
    // Already in metres per second, so unlike a position it is not scaled.
    return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
}

void Body::setVelocity(Vec2 velocity) {
    body->SetLinearVelocity(narrow(velocity));
}

double Body::angularVelocity() const {
    return body->GetAngularVelocity();
}

void Body::setAngularVelocity(double velocity) {
    body->SetAngularVelocity(narrow(velocity));
}

void Body::applyImpulse(Vec2 impulse) {
    body->ApplyLinearImpulseToCenter(narrow(impulse), true);
}

void Body::applyImpulse(Vec2 impulse, Vec2 at) {
    // The impulse is in Box2D's units, but the point is in world pixels and has to be scaled.
    body->ApplyLinearImpulse(narrow(impulse), metres(at), true);
}

double Body::mass() const {
    return body->GetMass();
}

BodyType Body::type() const {
    return body->GetType() == b2_dynamicBody ? BodyType::Dynamic : BodyType::Static;
}

void Body::setType(BodyType type) {
    body->SetType(toBox2D(type));
    // SetType works the mass out again from the fixtures, so a static body turned dynamic without
    // density needs its 1 kg here, and the joints need new stiffness.
    massChanged();
}

void Body::setActive(bool active) {
    body->SetEnabled(active);
}

void Body::wake() {
    body->SetAwake(true);
}

void Body::setSurface(double friction, double restitution) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetFriction(narrow(friction));
        fixture->SetRestitution(narrow(restitution));
    }
    // A contact mixes the values of its two fixtures when it is made and then keeps the result.
    // Without the reset, touching bodies would go on with the old surface. Frictions of 0.9 and
    // 0.4 mix to sqrt(0.36) = 0.6.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        edge->contact->ResetFriction();
        edge->contact->ResetRestitution();
    }
}

void Body::setFilter(const Filter& filter) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // SetFilterData marks the fixture's existing contacts for filtering again, so no loop over
        // contacts is needed as in setSurface.
        fixture->SetFilterData(toBox2D(filter));
    }
}

bool Body::overlaps(const Body& other) const {
    for (const b2Fixture* mine = body->GetFixtureList(); mine; mine = mine->GetNext()) {
        for (const b2Fixture* its = other.body->GetFixtureList(); its; its = its->GetNext()) {
            // Tests the exact shapes at their present transforms, so the answer is right even
            // before the next step. Circles and polygons have a single child, hence index 0.
            if (b2TestOverlap(mine->GetShape(), 0, its->GetShape(), 0, body->GetTransform(),
                              other.body->GetTransform())) {
                return true;
            }
        }
    }
    return false;
}

Vec2 Joint::anchorA() const {
    return pixels(joint->GetAnchorA());
}

Vec2 Joint::anchorB() const {
    return pixels(joint->GetAnchorB());
}

// Turns the stored frequency and damping ratio into the stiffness and damping that Box2D wants,
// using the bodies' present masses. For 1 kg held to the ground at 5 Hz and ratio 0.7, the angular
// frequency is about 31.4, the stiffness about 987 and the damping about 44. Revolute joints match
// neither branch and stay as they are.
void Joint::tuneSpring() {
    float stiffness = 0;
    float damping = 0;
    b2LinearStiffness(stiffness, damping, narrow(spring.frequency), narrow(spring.dampingRatio),
                      joint->GetBodyA(), joint->GetBodyB());
    if (joint->GetType() == e_mouseJoint) {
        auto& mouse = static_cast<b2MouseJoint&>(*joint);
        mouse.SetStiffness(stiffness);
        mouse.SetDamping(damping);
    } else if (joint->GetType() == e_distanceJoint) {
        auto& rod = static_cast<b2DistanceJoint&>(*joint);
        rod.SetStiffness(stiffness);
        rod.SetDamping(damping);
        // Equal limits make the joint rigid. Each limit is clamped to the other, so open them
        // first.
        rod.SetMinLength(0);
        rod.SetMaxLength(b2_maxFloat);
        // With both limits at the rest length the joint is a rod; at other frequencies they stay
        // wide open and the spring alone pulls.
        if (spring.frequency == 0) {
            rod.SetMinLength(rod.GetLength());
            rod.SetMaxLength(rod.GetLength());
        }
    }
}

void Joint::setFrequency(double frequency) {
    // Stored first, because tuneSpring reads it, now and after each later change of mass.
    spring.frequency = frequency;
    tuneSpring();
}

double Joint::length() const {
    // The cast is unchecked: the joint must be a distance joint. The same holds for the revolute
    // and mouse joint methods below.
    return static_cast<const b2DistanceJoint*>(joint)->GetLength() * PIXELS_PER_METRE;
}

void Joint::setLength(double length) {
    static_cast<b2DistanceJoint*>(joint)->SetLength(metres(length));
    // A rigid joint's limits still hold the old length; this moves them to the new one.
    tuneSpring();
}

double Joint::angle() const {
    // Radians of the second body relative to the first, 0 at the pose in which the joint was made.
    return static_cast<const b2RevoluteJoint*>(joint)->GetJointAngle();
}

void Joint::setMotor(const std::optional<RevoluteJointDef::Motor>& motor) {
    auto& hinge = static_cast<b2RevoluteJoint&>(*joint);
    // Without a value the motor is only switched off; Box2D keeps its last speed and torque.
    hinge.EnableMotor(motor.has_value());
    if (motor) {
        hinge.SetMotorSpeed(narrow(motor->speed));
        hinge.SetMaxMotorTorque(narrow(motor->maxTorque));
    }
}

void Joint::setLimit(const std::optional<RevoluteJointDef::Limit>& limit) {
    auto& hinge = static_cast<b2RevoluteJoint&>(*joint);
    hinge.EnableLimit(limit.has_value());
    if (limit) {
        // Box2D asserts that lower is not above upper.
        hinge.SetLimits(narrow(limit->lower), narrow(limit->upper));
    }
}

void Joint::setTarget(Vec2 target) {
    static_cast<b2MouseJoint*>(joint)->SetTarget(metres(target));
}

void Joint::setMaxForce(double force) {
    static_cast<b2MouseJoint*>(joint)->SetMaxForce(static_cast<float>(force));
}

// Owns the Box2D world and listens to it, both for solved contacts and for joints that vanish
// along with a body.
struct PhysicsWorld::State : b2ContactListener, b2DestructionListener {
    explicit State(Vec2 gravity) : world(narrow(gravity)) {
        world.SetContactListener(this);
        world.SetDestructionListener(this);
        // A default definition gives a static body at the origin. It is made first, so it comes
        // first in creation order.
        ground = makeBody({});
    }

    // Each wrapper, the ground's too, belongs to its Box2D body or joint, which points to it in
    // its user data, so Box2D's own lists drop one without a search. The world frees what is left
    // without saying goodbye.
    ~State() override {
        // Queued actions are dropped without running, while the bodies and joints that they may
        // refer to still exist.
        waiting.clear();
        // The pointers are gathered before any is deleted. Joints go before bodies, so a joint's
        // tag is destroyed while the body wrappers are still there.
        for (Joint* joint : inCreationOrder<Joint>(world.GetJointList())) {
            delete joint;
        }
        for (Body* body : inCreationOrder<Body>(world.GetBodyList())) {
            delete body;
        }
    }

    // Box2D holds this object's address as its listener, and bodies hold the address of
    // shapesSinceStep, so it must stay where it is.
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Body* makeBody(const b2BodyDef& def) {
        auto* body = new Body(world.CreateBody(&def), shapesSinceStep);
        body->body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(body);
        // Gives a dynamic body its mass at once, before it has any fixture.
        body->massChanged();
        return body;
    }

    Joint* addJoint(const b2JointDef& def, Spring spring) {
        auto* joint = new Joint(world.CreateJoint(&def), spring);
        joint->joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(joint);
        // The definition carries no stiffness, so the spring takes effect only here, once both
        // bodies are known.
        joint->tuneSpring();
        return joint;
    }

    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        if (listener) {
            // The span looks into Box2D's own data for this call; a listener that needs the
            // impulses later must copy them.
            listener->postSolve(
                wrapperOf(contact->GetFixtureA()->GetBody()),
                wrapperOf(contact->GetFixtureB()->GetBody()),
                {impulse->normalImpulses, static_cast<std::size_t>(impulse->count)});
        }
    }

    // Box2D calls this for joints that go because a body does, not for an explicit DestroyJoint.
    void SayGoodbye(b2Joint* joint) override { delete &wrapperOf(joint); }
    void SayGoodbye(b2Fixture*) override {}

    /// During a step Box2D destroys nothing: it asserts, or where asserts are off it keeps the body
    /// or joint, whose wrapper would still go and be found freed by the next contact. The only
    /// code of ours that runs during a step is a listener, called from inside `b2World::Step`, so
    /// an exception could not reach the caller either: it would unwind through Box2D and break
    /// the world. The mistake stops the program here, before anything is freed.
    void refuseDuringStep(const char* call) const {
        if (world.IsLocked()) {
            sayOnStandardError(std::string(call) + " called during a physics step; ask afterStep");
            std::abort();
        }
    }

    b2World world;
    // Raised by Body::addFixture through a pointer, and set back to 0 by each step, including the
    // one of no time.
    int shapesSinceStep = 0;
    Body* ground = nullptr;
    std::vector<std::function<void()>> waiting;
    // Borrowed, not owned: it must outlive its use here or be replaced with null, which turns
    // reports off.
    PostSolveListener* listener = nullptr;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity) : state(std::make_unique<State>(gravity)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(double seconds, int velocityIterations, int positionIterations) {
    state->world.Step(narrow(seconds), velocityIterations, positionIterations);
    state->shapesSinceStep = 0;
    // The queue is taken out before it runs. The world is unlocked by now, so an action may
    // destroy things, and an afterStep inside it runs at once. An action that calls step cannot
    // run the same queue twice.
    for (const auto& action : std::exchange(state->waiting, {})) {
        action();
    }
}

void PhysicsWorld::afterStep(std::function<void()> action) {
    if (state->world.IsLocked()) {
        state->waiting.push_back(std::move(action));
    } else {
        action();
    }
}

void PhysicsWorld::setContactListener(PostSolveListener* listener) {
    state->listener = listener;
}

Vec2 PhysicsWorld::gravity() const {
    return {state->world.GetGravity().x, state->world.GetGravity().y};
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    state->world.SetGravity(narrow(gravity));
}

Body* PhysicsWorld::createBody(const BodyDef& def, std::unique_ptr<BodyTag> tag) {
    b2BodyDef converted;
    converted.type = toBox2D(def.type);
    converted.position = metres(def.position);
    converted.angle = narrow(def.angle);
    converted.linearDamping = narrow(def.linearDamping);
    converted.angularDamping = narrow(def.angularDamping);
    converted.fixedRotation = def.fixedRotation;
    Body* body = state->makeBody(converted);
    body->tag = std::move(tag);
    return body;
}

void PhysicsWorld::destroyBody(Body* body) {
    state->refuseDuringStep("PhysicsWorld::destroyBody");
    // Clearing a level of 2000 new shapes takes this step at the first body only, as the count
    // then starts again from 0. With no time passing nothing is solved, so the listener hears
    // nothing.
    if (state->shapesSinceStep >= SHAPES_WORTH_A_STEP) {
        state->world.Step(0, 0, 0);
        state->shapesSinceStep = 0;
    }
    // This also deletes the wrappers of the attached joints through SayGoodbye, so pointers to
    // them are dead afterwards.
    state->world.DestroyBody(body->body);
    delete body;
}

Body& PhysicsWorld::groundBody() {
    return *state->ground;
}

Joint* PhysicsWorld::createDistanceJoint(Body& a, Body& b, const DistanceJointDef& def) {
    b2DistanceJointDef converted;
    // Takes the rest length from the anchors: 60 pixels apart gives 2 metres. The bodies must
    // already be in place, since the anchors are stored relative to them.
    converted.Initialize(a.body, b.body, metres(def.anchorA), metres(def.anchorB));
    converted.collideConnected = def.collideConnected;
    return state->addJoint(converted, def.spring);
}

Joint* PhysicsWorld::createRevoluteJoint(Body& a, Body& b, const RevoluteJointDef& def) {
    b2RevoluteJointDef converted;
    // Records the present angle between the bodies as zero, so limits count from this pose.
    converted.Initialize(a.body, b.body, metres(def.anchor));
    converted.collideConnected = def.collideConnected;
    Joint* joint = state->addJoint(converted, {});
    joint->setLimit(def.limit);
    joint->setMotor(def.motor);
    return joint;
}

Joint* PhysicsWorld::createMouseJoint(Body& body, const MouseJointDef& def) {
    b2MouseJointDef converted;
    converted.bodyA = state->ground->body;
    // Box2D pulls body B to the target; body A is only the fixed partner, so the ground serves.
    converted.bodyB = body.body;
    converted.target = metres(def.target);
    converted.maxForce = narrow(def.maxForce);
    return state->addJoint(converted, def.spring);
}

void PhysicsWorld::destroyJoint(Joint* joint) {
    state->refuseDuringStep("PhysicsWorld::destroyJoint");
    state->world.DestroyJoint(joint->joint);
    // DestroyJoint sends no goodbye, so the wrapper is deleted by hand.
    delete joint;
}

Body* PhysicsWorld::bodyAt(Vec2 point, const std::function<bool(const Body&)>& accept) const {
    struct Query : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            Body& body = wrapperOf(fixture->GetBody());
            // The query reports fixtures whose bounding boxes are merely near, so accept may see
            // bodies that are not at the point, and a body with several fixtures more than once.
            // TestPoint then decides on the exact shape.
            if ((*accept)(body) && fixture->TestPoint(point)) {
                found = &body;
            }
            // Returning false ends the query at the first match.
            return !found;
        }
        b2Vec2 point;
        const std::function<bool(const Body&)>* accept = nullptr;
        Body* found = nullptr;
    } query;
    query.point = metres(point);
    query.accept = &accept;
    // A box of one pixel to each side: for (100, 100) it runs from 99 to 101.
    state->world.QueryAABB(&query, {metres(point - Vec2{1, 1}), metres(point + Vec2{1, 1})});
    return query.found;
}

std::optional<RayHit> PhysicsWorld::rayCast(Vec2 from, Vec2 to) const {
    struct Nearest : b2RayCastCallback {
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                            float fraction) override {
            hit = {&wrapperOf(fixture->GetBody()), pixels(point), fraction};
            // Cuts the ray off at this hit. After a hit at 0.6 only nearer ones are reported, so
            // the last one stored is the nearest, whatever order they come in.
            return fraction;
        }
        std::optional<RayHit> hit;
    } nearest;
    // Box2D asserts on a ray of no length.
    if (b2DistanceSquared(metres(from), metres(to)) > 0) {
        state->world.RayCast(&nearest, metres(from), metres(to));
    }
    // Empty when nothing was hit or the ray had no length.
    return nearest.hit;
}

std::vector<Body*> PhysicsWorld::bodies() const {
    return inCreationOrder<Body>(state->world.GetBodyList(), state->ground);
}

std::vector<Joint*> PhysicsWorld::joints() const {
    return inCreationOrder<Joint>(state->world.GetJointList());
}

}  // namespace morvane
