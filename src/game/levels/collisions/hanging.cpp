/*
 * Builds the swinging and springy bodies out of physics shapes and joints, and makes their clips
 * follow them. Constructors create the body first and then fasten it: the hung plank and the ball
 * look for rope markers on the map, the turning plank is pinned to the ground body, and the spring
 * ball is pulled to its starting point. After that the physics world does the moving, and
 * `updateScreenPosition` copies the result to the screen. The plank on chains and the hanging ball
 * also move their own position and box along, but the other two keep the placed position as a
 * fixed reference.
 */
#include "game/levels/collisions/hanging.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double PLANK_END_OFFSET = 40;  // px from the centre
constexpr double PLANK_END_RADIUS = 8;
constexpr double HUNG_PLANK_VIEW = 128;
constexpr double TURNING_PLANK_VIEW = 192;

constexpr double CHAIN_OFFSET = 43;  // px from the plank's centre
constexpr double LINK_SPACING = 7;
constexpr BoxShape WIDE_LINK{5, 6};
constexpr BoxShape NARROW_LINK{2, 6};
// Zero category and mask make the links collide with nothing, so the chains carry the plank
// without catching the hero.
constexpr FixtureDef LINK_FIXTURE{
    .density = 3, .restitution = 0.1, .filter = {.category = 0, .mask = 0}};
// Frames of `PitChainSprite`.
constexpr int NARROW_FRAME = 1;
constexpr int WIDE_FRAME = 2;
constexpr int ANCHOR_FRAME = 3;

constexpr Spring ROD{.frequency = 20};
constexpr Color ROPE_COLOR = 0x292C33;
constexpr double ROPE_THICKNESS = 3;  // px

constexpr double BERRY_RADIUS = 16;  // px
constexpr Spring BERRY_SPRING{.frequency = 15};
constexpr double BERRY_REST_FORCE = 10;    // N
constexpr double BERRY_STIFFENING = 0.25;  // N per square pixel of displacement
constexpr double BERRY_VIEW = 128;

/// `outline` is the whole plank, round ends included.
void shapePlank(Body& body, BoxShape outline, double density) {
    // Makes room for the round ends. A half-width of 48 leaves a box of 40, and the circles
    // centred at 40 reach out to 48 again. The offset is fixed, so another width would not line up
    // like this.
    outline.halfWidth -= PLANK_END_RADIUS;
    body.addBox(outline, machineFixture(density));
    body.addCircle(PLANK_END_RADIUS, machineFixture(density), {PLANK_END_OFFSET, 0});
    body.addCircle(PLANK_END_RADIUS, machineFixture(density), {-PLANK_END_OFFSET, 0});
}

/// Hides the rope markers that reach into `box`, and returns their tops.
std::vector<Vec2> takeRopes(const Level& level, const Rect& box) {
    std::vector<Vec2> tops;
    for (Clip* marker : level.markers->find("RopeTile")) {
        if (box.intersects(markerBox(*marker))) {
            // Each marker within the box is hidden, even if the caller ends up not using its rope.
            marker->visible = false;
            tops.push_back(marker->position());
        }
    }
    return tops;
}

}  // namespace

PitCollision::PitCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script),
      body(createBody({.type = BodyType::Dynamic, .position = position(), .linearDamping = 0.1})) {
    // `width` and `height` are half-extents here, whereas the turning plank halves them.
    shapePlank(*body, {.halfWidth = width, .halfHeight = height, .angle = rotation}, 1);
    // Has to be set before `fetchRopes`, which searches this box for markers.
    aabb = Rect::around(position(), width, height);
    fetchRopes();
    levelCollisionSprite = addToWorld("PitTile", position());
}

void PitCollision::fetchRopes() {
    std::optional<double> leftTop;
    std::optional<double> rightTop;
    // A marker exactly at the centre counts as left, and of several on one side the last one found
    // wins.
    for (const Vec2 top : takeRopes(level, aabb)) {
        (top.x > xPos ? rightTop : leftTop) = top.y;
    }
    // Both chains get the link count of the right rope: a top 70 px above the plank's centre gives
    // 10 links. If a side has no marker, or there is no room for one link, the plank becomes
    // static and `chains` stays empty.
    const int links = leftTop && rightTop ? whole((yPos - *rightTop) / LINK_SPACING) : 0;
    if (links < 1) {
        body->setType(BodyType::Static);
        return;
    }
    // Only the heights come from the markers; the x positions are fixed offsets from the plank's
    // centre.
    chains = {hangChain({xPos - CHAIN_OFFSET, *leftTop}, links),
              hangChain({xPos + CHAIN_OFFSET, *rightTop}, links)};
    stackLinks();
}

// Links hang one below the other, each pinned at its own centre to the body above, the first one
// to the ground. With 10 links the last sits 63 px under the anchor, and the plank is pinned to it
// there.
PitCollision::Chain PitCollision::hangChain(Vec2 anchor, int links) {
    PhysicsWorld& world = *Utils::m_world;
    Chain chain;
    Body* above = &world.groundBody();
    for (int i = 0; i < links; ++i) {
        const bool wide = i % 2 == 0;
        const Vec2 at{anchor.x, anchor.y + LINK_SPACING * i};
        OwnedBody link = createBody({.type = BodyType::Dynamic, .position = at});
        link->addBox(wide ? WIDE_LINK : NARROW_LINK, LINK_FIXTURE);
        world.createRevoluteJoint(*above, *link, {.anchor = at});
        above = link.get();

        const ClipPtr sprite = makeClip("PitChainSprite");
        // The first link has a wide body like the other even ones, but shows the anchor's picture.
        sprite->gotoAndStop(i == 0 ? ANCHOR_FRAME : wide ? WIDE_FRAME : NARROW_FRAME);
        sprite->placeAt(at);
        chain.push_back({std::move(link), sprite});
        Utils::topWorld->addChild(sprite);
    }
    world.createRevoluteJoint(*above, *body, {.anchor = above->position()});
    return chain;
}

// Narrow links lie over wide ones, and all of them under the rest of the front layer. Nothing
// else goes to the back of that layer, so doing this once is enough.
void PitCollision::stackLinks() {
    // Each clip sent back goes beneath those sent before it, so the order runs from front to back:
    // odd, narrow links first, then the even, wide ones.
    for (const std::size_t first : {1, 0}) {
        for (const Chain* chain : {&chains[1], &chains[0]}) {
            for (std::size_t i = first; i < chain->size(); i += 2) {
                (*chain)[i].sprite->sendToBack();
            }
        }
    }
}

void PitCollision::update() {
    cullWithin(HUNG_PLANK_VIEW);
}

void PitCollision::updateScreenPosition(const Rect&) {
    // The object's position follows the body, so the box set next is that of the plank as it hangs
    // now.
    moveTo(body->position());
    aabb = Rect::around(position(), width, height);
    levelCollisionSprite->placeAt(position());
    levelCollisionSprite->rotation = toDegrees(body->angle());

    for (const Chain& chain : chains) {
        for (const Link& link : chain) {
            const Vec2 at = link.body->position();
            link.sprite->placeAt(nearest(at.x), nearest(at.y));
            // The top link is moved but not turned, so the anchor's picture stays upright.
            if (&link != &chain.front()) {
                link.sprite->rotation = toDegrees(link.body->angle());
            }
        }
    }
}

SpinningPitCollision::SpinningPitCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script),
      body(createBody({.type = BodyType::Dynamic,
                       .position = position(),
                       .linearDamping = 0.1,
                       .angularDamping = 0.25})) {
    shapePlank(*body, {width / 2, height / 2}, 5);
    // Pinned to the ground at its centre, the plank can turn but not fall or drift.
    Utils::m_world->createRevoluteJoint(*body, Utils::m_world->groundBody(),
                                        {.anchor = position()});
    levelCollisionSprite = addToWorld("SpinningPitSprite", position());
}

void SpinningPitCollision::update() {
    cullWithin(TURNING_PLANK_VIEW);
}

// The pivot never moves, so the clip stays where it was put.
void SpinningPitCollision::updateScreenPosition(const Rect&) {
    levelCollisionSprite->child("gfxHandle").rotation = toDegrees(body->angle());
}

void SpinningPitCollision::reset() {
    // Both are needed: with the angle alone reset, the plank would go on spinning from level.
    body->setAngle(0);
    body->setAngularVelocity(0);
}

HangingCircleCollision::HangingCircleCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script),
      body(createBody({.type = BodyType::Dynamic,
                       .position = position(),
                       .linearDamping = 0.005,
                       .fixedRotation = true})) {
    body->addCircle(width, machineFixture(5));
    aabb = Rect::around(position(), width, height);
    fetchRopes();
    levelCollisionSprite = addToWorld("PitCircleTile", position());
    // Only the ball is stretched as on the map: the clip itself draws the rope, in pixels.
    levelCollisionSprite->child("ball").setScale(2 * width / levelCollisionSprite->width());
}

void HangingCircleCollision::fetchRopes() {
    PhysicsWorld& world = *Utils::m_world;
    // Each marker gives a joint, but only its height is used, as the anchor keeps the ball's
    // starting x. Without a marker there is no joint, and the anchor stays at the starting point.
    for (const Vec2 top : takeRopes(level, aabb)) {
        leftAnchorY = top.y;
        world.createDistanceJoint(*body, world.groundBody(), {position(), anchor(), ROD});
    }
}

void HangingCircleCollision::updateScreenPosition(const Rect& camera) {
    moveTo(body->position());
    aabb = Rect::around(position(), width, height);
    levelCollisionSprite->placeAt(position());

    Graphics& pen = levelCollisionSprite->graphics;
    // The rope is redrawn each frame, so the old line must go first.
    pen.clear();
    if (aabb.intersects(Rect::around(camera.center(), 1.5 * camera.width, 1.5 * camera.height))) {
        pen.lineStyle(ROPE_THICKNESS, ROPE_COLOR);
        pen.moveTo({});
        // The pen works relative to the ball. With the anchor at (100, 20) and the ball at (130,
        // 100), the line ends at (-30, -80).
        pen.lineTo(anchor() - position());
    }
}

BerryCollision::BerryCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    levelCollisionSprite = addToWorld("BerryCollisionSprite", position());
    initBody();
}

void BerryCollision::initBody() {
    body = createBody({.type = BodyType::Dynamic, .position = position(), .linearDamping = 0.5});
    body->addCircle(BERRY_RADIUS, machineFixture(1, 0.5));
    // The joint pulls towards the placed position, which is not moved afterwards and so also
    // serves `update` as the rest point.
    joint = Utils::m_world->createMouseJoint(*body, {position(), BERRY_REST_FORCE, BERRY_SPRING});
}

void BerryCollision::update() {
    // A sleeping body is not simulated, so it would not respond to the new force limit.
    body->wake();
    const double displacement = distance(position(), body->position());
    // The limit grows with the square of the distance: 10 N at rest, 26 N at 8 px, 410 N at 40 px.
    // The constant part keeps some pull near the rest point.
    joint->setMaxForce(displacement * displacement * BERRY_STIFFENING + BERRY_REST_FORCE);
    cullWithin(BERRY_VIEW);
}

void BerryCollision::updateScreenPosition(const Rect&) {
    levelCollisionSprite->placeAt(body->position());
}

}  // namespace morvane
