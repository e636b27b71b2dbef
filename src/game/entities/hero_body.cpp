/*
 * Builds the hero's soft body and reshapes it. A ring of small circles is held by springs between
 * neighbours and across the middle, while two eyes are tied by springs to a heart body at the
 * centre. buildBody must run first, since the other methods work on the bodies and joints that it
 * stores. The hero's position and velocity are read as averages over the ring, and a rebuild moves
 * the same bodies back onto a circle instead of making new ones.
 */
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/user_data.h"
#include "game/utils.h"

namespace morvane {
namespace {

struct Consistency {
    double skinFrequency;      // Hz, between neighbours in the ring
    double skeletonFrequency;  // Hz, across the ring
    double friction;
    double restitution;
};

constexpr Consistency FIRM{15, 10, 1, 0.5};
constexpr Consistency FLATTENED{2, 2, 0.1, 0};
constexpr double RING_SPRING_DAMPING = 0.8;
constexpr double RING_DAMPING = 0.1;
constexpr FixtureDef RING_FIXTURE{
    .density = 1, .friction = FIRM.friction, .restitution = FIRM.restitution};

// In px.
constexpr double HEART_RADIUS = 0.01;
constexpr double EYE_RADIUS = 6;
constexpr double EYE_SPREAD = 10;
constexpr double EYE_SPREAD_MOVED = 12;
constexpr double EYE_DROP = 7;
// The heart-to-eye distance of the starting layout: the square root of 10 * 10 + 7 * 7 is just
// over 12.206. It has to change along with EYE_SPREAD or EYE_DROP.
constexpr double EYE_TETHER = 12.206;  // at size 1

constexpr Spring EYE_SPRING{10, 0.1};
constexpr double EYE_DAMPING = 0.5;
// The eyes touch the level's geometry and each other, never the ring.
constexpr FixtureDef EYE_FIXTURE{.friction = 0, .filter = {.category = 4, .mask = 4}};

Body* createHeroBody(const BodyDef& def) {
    auto tag = std::make_unique<UserData>(true);
    tag->isHeroBody = true;
    return Utils::m_world->createBody(def, std::move(tag));
}

Body* createEye(Vec2 position, double angularDamping) {
    Body* eye = createHeroBody({.type = BodyType::Dynamic,
                                .position = position,
                                .linearDamping = EYE_DAMPING,
                                .angularDamping = angularDamping});
    eye->addCircle(EYE_RADIUS, EYE_FIXTURE);
    return eye;
}

Joint* tie(Body* a, Body* b, Spring spring) {
    // The anchors are the bodies' current positions, so both bodies must already stand in place
    // when they are tied.
    return Utils::m_world->createDistanceJoint(
        *a, *b, {.anchorA = a->position(), .anchorB = b->position(), .spring = spring});
}

Vec2 ringOffset(int index, double radius) {
    // Index 0 lies straight toward +y, which is down on screen, and a quarter of the way round
    // lies toward +x.
    const double angle = index * 2 * PI / Hero::numCircles;
    return Vec2{std::sin(angle), std::cos(angle)} * radius;
}

double ringBodyRadius(double magnitude) {
    return 2 + magnitude;
}

void takeRestLength(Joint* joint) {
    joint->setLength(distance(joint->anchorA(), joint->anchorB()));
}

}  // namespace

void Hero::buildBody(Vec2 center) {
    heart = createHeroBody({.position = center});
    heart->addCircle(HEART_RADIUS, {.friction = 0, .filter = {.group = -1}});

    aabbBody = createHeroBody({.position = center});
    aabbBody->addBox({16, 16}, {.friction = 0, .filter = {.category = 0, .mask = 0}});

    eye_1 = createEye(center + Vec2{-EYE_SPREAD, EYE_DROP}, EYE_DAMPING);
    heroEyeJoints[0] = tie(heart, eye_1, EYE_SPRING);
    eye_2 = createEye(center + Vec2{EYE_SPREAD, EYE_DROP}, 0);
    heroEyeJoints[1] = tie(heart, eye_2, EYE_SPRING);

    constexpr Spring skin{FIRM.skinFrequency, RING_SPRING_DAMPING};
    for (int i = 0; i < numCircles; ++i) {
        heroBodies[i] = createHeroBody({.type = BodyType::Dynamic,
                                        .position = center + ringOffset(i, heroRadius),
                                        .linearDamping = RING_DAMPING,
                                        .fixedRotation = true});
        heroBodies[i]->addCircle(ringBodyRadius(magnitude), RING_FIXTURE);
        if (i > 0) {
            heroSkinJoints[i - 1] = tie(heroBodies[i], heroBodies[i - 1], skin);
        }
    }
    // The loop ties each circle to the one before it; this joint closes the ring.
    heroSkinJoints.back() = tie(heroBodies.front(), heroBodies.back(), skin);

    constexpr Spring skeleton{FIRM.skeletonFrequency, RING_SPRING_DAMPING};
    // Each strut joins two opposite circles, so half the count reaches them all. An odd numCircles
    // would leave the last circle without a strut.
    for (int i = 0; i < numCircles / 2; ++i) {
        heroSkeletonJoints[i] = tie(heroBodies[i], heroBodies[i + numCircles / 2], skeleton);
    }
}

Vec2 Hero::getMidPosition() const {
    Vec2 sum;
    for (const Body* body : heroBodies) {
        sum += body->position();
    }
    return sum / numCircles;
}

Vec2 Hero::getMediumLinearVelocity() const {
    Vec2 sum;
    for (const Body* body : heroBodies) {
        sum += body->velocity();
    }
    return sum / numCircles;
}

void Hero::updateAABB() {
    Vec2 low = heroBodies.front()->position();
    Vec2 high = low;
    for (const Body* body : heroBodies) {
        const Vec2 point = body->position();
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    // The box spans the centres of the circles, so the circles themselves reach ringBodyRadius
    // beyond it. The physics box is given half sizes.
    aabb = {low.x, low.y, high.x - low.x, high.y - low.y};
    aabbBody->reshapeBox({aabb.width / 2, aabb.height / 2}, aabb.center());
}

Body* Hero::GetBody(Vec2 point) const {
    // Bodies whose user data sets avoidCollisionDetection are passed over, so a null result does
    // not mean that the point is empty.
    return Utils::m_world->bodyAt(
        point, [](const Body& body) { return !userData(body).avoidCollisionDetection; });
}

void Hero::setActive(bool active) {
    for (Body* body : heroBodies) {
        body->setActive(active);
    }
}

void Hero::rebuildSlime() {
    arrangeAround(getMidPosition(), EYE_SPREAD);
}

void Hero::rebuildSlimeAt(Vec2 center) {
    arrangeAround(center, EYE_SPREAD_MOVED);
}

// Only positions change here; the joints keep their rest lengths and pull the bodies toward those
// afterwards. The ring radius grows with magnitude, but the eye offsets do not.
void Hero::arrangeAround(Vec2 center, double eyeSpread) {
    heart->setPosition(center);
    eye_1->setPosition(center + Vec2{-eyeSpread, EYE_DROP});
    eye_2->setPosition(center + Vec2{eyeSpread, EYE_DROP});
    const int radius = whole(heroRadius * magnitude);
    for (int i = 0; i < numCircles; ++i) {
        heroBodies[i]->setPosition(center + ringOffset(i, radius));
    }
}

void Hero::scaleSlime() {
    // The ring must stand on its new circle before its joints are measured, or they would take
    // their lengths from a deformed slime.
    rebuildSlime();
    std::ranges::for_each(heroSkinJoints, takeRestLength);
    std::ranges::for_each(heroSkeletonJoints, takeRestLength);
    // The eyes were placed at unscaled offsets, so measuring them would give the wrong length. At
    // magnitude 2 the tether becomes 24.412 px, and the springs push the eyes out from about 12.2
    // px.
    for (Joint* joint : heroEyeJoints) {
        joint->setLength(EYE_TETHER * magnitude);
    }
    for (Body* body : heroBodies) {
        body->replaceWithCircle(ringBodyRadius(magnitude), RING_FIXTURE);
    }
}

void Hero::setFlattened(bool flattened) {
    isSplatted = flattened;
    // Flattening softens the skin from 15 to 2 Hz and the skeleton from 10 to 2 Hz. Rest lengths
    // stay as they are, so the firm springs pull the ring back to its former shape.
    const Consistency& consistency = flattened ? FLATTENED : FIRM;
    for (Joint* joint : heroSkinJoints) {
        joint->setFrequency(consistency.skinFrequency);
    }
    for (Joint* joint : heroSkeletonJoints) {
        joint->setFrequency(consistency.skeletonFrequency);
    }
    for (Body* body : heroBodies) {
        body->setSurface(consistency.friction, consistency.restitution);
    }
}

}  // namespace morvane
