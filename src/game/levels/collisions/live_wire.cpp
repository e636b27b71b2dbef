/*
 * Builds a hanging chain of small physics bodies, swings it with sparks, and kills the hero on
 * contact with the last link. update() throws sparks from the tip, and checkCollision() moves the
 * kill box and the sparkle to the tip's present place. update() culls by that same box, so it goes
 * by where the tip was at the last check. updateScreenPosition() draws the cable as one curve
 * through the links.
 */
#include "game/levels/collisions/live_wire.h"

#include "engine/math/random.h"
#include "game/cubic_bezier.h"
#include "game/entities/hero.h"
#include "game/levels/collisions/sparks.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double LINK_SPACING = 8;  // px
constexpr double LINK_RADIUS = 3;
constexpr FixtureDef LINK_FIXTURE{.density = 1, .friction = 0.2};

constexpr double SPARK_CHANCE = 0.2;   // each frame
constexpr double SPARK_MIN_SPEED = 6;  // px per frame
constexpr double RECOIL = 0.002;       // impulse on the tip, per px a frame of the spark

constexpr Color CABLE_COLOR = 0xF45511;
constexpr double CABLE_THICKNESS = 2;  // px
constexpr Vec2 VIEW_MARGIN{128, 64};

}  // namespace

WireCollision::WireCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script),
      lightningWireSparkleSprite(addToWorld("LightningWireSparkleSprite", position())) {
    aabb = Rect::around(position(), LINK_RADIUS, LINK_RADIUS);
    initBody();
}

void WireCollision::initBody() {
    PhysicsWorld& world = *Utils::m_world;
    // The empty test gives even a height of 0 one link, which tip() needs. A height of 20 gives
    // links at 0, 8 and 16.
    for (double drop = 0; bodies.empty() || drop < height; drop += LINK_SPACING) {
        const Vec2 at{xPos, yPos + drop};
        OwnedBody link = createBody(
            {.type = BodyType::Dynamic, .position = at, .linearDamping = 1, .angularDamping = 1});
        link->addCircle(LINK_RADIUS, LINK_FIXTURE);
        if (bodies.empty()) {
            world.createRevoluteJoint(world.groundBody(), *link,
                                      {.anchor = at, .limit = RevoluteJointDef::Limit{0, 0}});
        } else {
            world.createDistanceJoint(tip(), *link, {.anchorA = tip().position(), .anchorB = at});
        }
        // Pushed last: until then tip() is still the link above, which the joint needs.
        bodies.push_back(std::move(link));
    }
}

void WireCollision::update() {
    Clip& sparkle = *lightningWireSparkleSprite;
    if (!level.camera.intersects(aabb)) {
        sparkle.visible = false;
        return;
    }
    if (randomUnit() > 1 - SPARK_CHANCE) {
        // The tip kicks back against the spark: one thrown straight down at 8 px a frame gives an
        // upward impulse of 0.016.
        tip().applyImpulse(throwSpark(level, tip().position(), 0, SPARK_MIN_SPEED) * -RECOIL);
    }
    sparkle.visible = !sparkle.visible;
    sparkle.setScale(randomBetween(0.6, 1.4));
}

void WireCollision::checkCollision(Hero& hero) {
    aabb = Rect::around(tip().position(), LINK_RADIUS, LINK_RADIUS);
    if (hero.aabb.intersects(aabb)) {
        killHero(hero);
    }
    lightningWireSparkleSprite->setPosition(tip().position());
}

void WireCollision::updateScreenPosition(const Rect& camera) {
    // The test goes by the anchor, so the margin leaves room for a tip that swings into view.
    if (xPos >= camera.right() + VIEW_MARGIN.x || xPos <= camera.x - VIEW_MARGIN.x ||
        yPos >= camera.bottom() + VIEW_MARGIN.y || yPos + height <= camera.y - VIEW_MARGIN.y) {
        return;
    }
    std::vector<Vec2> points;
    points.reserve(bodies.size());
    for (const OwnedBody& link : bodies) {
        points.push_back(link->position() - camera.topLeft());
    }
    Graphics& pen = level.effectsLayer->graphics;
    pen.lineStyle(CABLE_THICKNESS, CABLE_COLOR);
    CubicBezier::curveThroughPoints(pen, points);
}

}  // namespace morvane
