/*
 * Turns a map record into a stretched picture and a physics body, and keeps the two in step.
 * InsetSolid's constructor runs first: it sizes the picture, then shrinks `width` and `height`,
 * and the derived constructors build their bodies from the shrunken values. The drum, the hub's
 * spikes and the square are turned in update() by setting a body's angle outright, and the picture
 * copies that angle. The crate goes the other way: physics moves it, and updateScreenPosition()
 * reads back where it went.
 */
#include "game/levels/collisions/spinners.h"

#include <algorithm>
#include <array>

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/collisions/collision_type.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr double INSET = 1;  // px

constexpr double DRUM_OVERHANG = 4;  // px of radius beyond the half width
constexpr double DRUM_MOUTH = 0.4;   // radians from the channel's axis to each cap
constexpr double DRUM_BEVEL = 0.1;   // of the radius
constexpr int DRUM_ARC_POINTS = 6;
constexpr double DRUM_SLOWEST = 0.025;  // radians per frame
constexpr double DRUM_FASTEST = 0.125;
constexpr double DRUM_VIEW = 160;  // px

constexpr double SPIKE_SPEED = 0.06;    // radians per frame
constexpr Vec2 SPIKE_HALF_SIZE{1, 16};  // px, centred on the hub's rim
// Clockwise from the top, because a name's index here becomes the number of quarter turns in
// createSpikeGeometry().
constexpr std::array<std::string_view, 4> SPIKE_MARKERS{"TopSpike", "RightSpike", "BottomSpike",
                                                        "LeftSpike"};
constexpr double HUB_VIEW = 128;

constexpr double SQUARE_SPEED = 0.05;  // radians per frame
constexpr double SQUARE_VIEW = 160;

constexpr FixtureDef CRATE_FIXTURE{.density = 1, .friction = 0.2, .filter = GEOMETRY_FILTER};

// std::fmod keeps the sign, so the angle stays between -2 pi and 2 pi however long the machine
// runs: counterclockwise, -6.25 - 0.05 = -6.30 wraps to about -0.017.
void turn(Body& body, double step, bool counterClockwise) {
    body.setAngle(std::fmod(body.angle() + (counterClockwise ? -step : step), 2 * PI));
}

/// The drum's lower cap: its arc, then the flat face on the channel.
std::array<Vec2, DRUM_ARC_POINTS + 2> drumCap(double radius) {
    std::array<Vec2, DRUM_ARC_POINTS + 2> corners;
    for (int k = 0; k < DRUM_ARC_POINTS; ++k) {
        // From 0.4 to pi - 0.4 in five equal steps of about 0.47 radians. y points down, so the
        // whole arc lies below the centre.
        const double angle = DRUM_MOUTH + k * (PI - 2 * DRUM_MOUTH) / (DRUM_ARC_POINTS - 1);
        corners[k] = Vec2{std::cos(angle), std::sin(angle)} * radius;
    }
    const double bevel = DRUM_BEVEL * radius;
    // With a radius of 35 the arc ends at about (-32.2, 13.6), and a bevel of 3.5 puts the flat
    // face at y = 10.1. The two caps thus leave a channel some 20 px wide.
    corners[DRUM_ARC_POINTS] = corners[DRUM_ARC_POINTS - 1] + Vec2{bevel, -bevel};
    corners[DRUM_ARC_POINTS + 1] = {radius - bevel, corners[DRUM_ARC_POINTS].y};
    return corners;
}

}  // namespace

InsetSolid::InsetSolid(Level& level, const GenericScript& script, std::string_view symbol)
    : LevelCollision(level, script) {
    levelCollisionSprite = addToWorld(symbol, position());
    // Stretched as on the map, so that picture and body agree at any size.
    levelCollisionSprite->setWidth(2 * width);
    levelCollisionSprite->setHeight(2 * height);
    // The picture already has its full size, so only the bodies built after this shrink: a half
    // width of 32 becomes 31.
    width -= INSET;
    height -= INSET;
}

// `width` has lost its pixel by now, so a record's half width of 32 gives a radius of 31 + 4 = 35.
TunnelCircleCollision::TunnelCircleCollision(Level& level, const GenericScript& script)
    : InsetSolid(level, script, "TunnelCircleTile") {
    body = createBody({.position = position()});
    auto cap = drumCap(width + DRUM_OVERHANG);
    body->addPolygon(cap, machineFixture());
    // Negating both coordinates is a half turn, not a mirroring, so the upper cap's corners keep
    // their winding order.
    for (Vec2& corner : cap) {
        corner = -corner;
    }
    body->addPolygon(cap, machineFixture());
}

void TunnelCircleCollision::update() {
    // At an angle of 0 the sine alone would give no step at all, and the drum would stay there for
    // good. The floor of 0.025 holds while the sine is under 0.2, about 11 degrees either side of
    // level; upright, the step is 0.125.
    const double step = std::max(std::abs(std::sin(body->angle())) * DRUM_FASTEST, DRUM_SLOWEST);
    turn(*body, step, rotation != 0);
    cullWithin(DRUM_VIEW);
}

void TunnelCircleCollision::updateScreenPosition(const Rect&) {
    levelCollisionSprite->rotation = toDegrees(body->angle());
}

SpinningCircleCollision::SpinningCircleCollision(Level& level, const GenericScript& script)
    : InsetSolid(level, script, "SpinningCircleSprite"), counterClockwise(rotation == 1) {
    body = createBody({.position = position()});
    body->addCircle(width, machineFixture());
    fetchSpikes();
}

void SpinningCircleCollision::fetchSpikes() {
    // The hub claims the markers that touch this box, so it must be set before the search. A
    // claimed marker is hidden, as the spike's own clip takes its place.
    aabb = Rect::around(position(), width, height);
    for (Clip* marker : level.markers->find(SPIKE_MARKERS)) {
        if (aabb.intersects(markerBox(*marker))) {
            const auto side = std::ranges::find(SPIKE_MARKERS, marker->symbolName());
            createSpikeGeometry(static_cast<int>(side - SPIKE_MARKERS.begin()));
            marker->visible = false;
        }
    }
}

void SpinningCircleCollision::createSpikeGeometry(int direction) {
    // The body sits at the hub's centre with its box set off to the rim, so changing the angle
    // alone carries the spike round. With a `height` of 31, the top spike reaches from 15 to 47 px
    // above the centre.
    Body& spike = *additionalBodies.emplace_back(
        createBody({.position = position(), .angle = direction * PI / 2}, UserData(true)));
    spike.addBox({SPIKE_HALF_SIZE.x, SPIKE_HALF_SIZE.y, {0, -height}}, machineFixture());

    const ClipPtr& sprite = additionalSprites.emplace_back(makeClip("SpikeSprite"));
    // A spike keeps its length on a hub of any size.
    sprite->setScale(1 / levelCollisionSprite->scaleY);
    sprite->child("blade").y = -height;
    sprite->rotation = direction * 90;
    // Child 0 lies beneath the hub's other children, so they are drawn over the spike's inner end.
    levelCollisionSprite->addChildAt(sprite, 0);
}

void SpinningCircleCollision::update() {
    for (std::size_t i = 0; i < additionalBodies.size(); ++i) {
        turn(*additionalBodies[i], SPIKE_SPEED, counterClockwise);
        additionalSprites[i]->rotation = toDegrees(additionalBodies[i]->angle());
    }
    // Without spikes there is no angle to copy, and the rotor is left as it is.
    if (!additionalSprites.empty()) {
        levelCollisionSprite->child("rotor").rotation = additionalSprites.front()->rotation;
    }
    cullWithin(HUB_VIEW);
}

void SpinningCircleCollision::checkCollision(Hero& hero) {
    for (const OwnedBody& spike : additionalBodies) {
        if (spike->overlaps(*hero.aabbBody)) {
            killHero(hero);
        }
    }
}

// The direction comes from the record's type, since `rotation` is taken up by the box's angle.
SpinningSquareCollision::SpinningSquareCollision(Level& level, const GenericScript& script)
    : InsetSolid(level, script, "SpinningSquareSprite"),
      counterClockwise(script.type == CollisionType::SpinningSquareCounterclockwise) {
    body =
        createStaticBox(position(), {.halfWidth = width, .halfHeight = height, .angle = rotation},
                        machineFixture());
}

void SpinningSquareCollision::update() {
    turn(*body, SQUARE_SPEED, counterClockwise);
    cullWithin(SQUARE_VIEW);
}

void SpinningSquareCollision::updateScreenPosition(const Rect&) {
    levelCollisionSprite->child("gfxHandle").rotation = toDegrees(body->angle());
}

BoxCollision::BoxCollision(Level& level, const GenericScript& script)
    : InsetSolid(level, script, "BoxSprite") {
    body = createBody({.type = BodyType::Dynamic,
                       .position = position(),
                       .linearDamping = 0.5,
                       .angularDamping = 0.1});
    body->addBox({.halfWidth = width, .halfHeight = height, .angle = rotation}, CRATE_FIXTURE);
}

void BoxCollision::updateScreenPosition(const Rect&) {
    // This comes first, because placeAt() reads position(), which would otherwise still hold the
    // place of the frame before.
    moveTo(body->position());
    levelCollisionSprite->placeAt(position());
    levelCollisionSprite->rotation = toDegrees(body->angle());
}

}  // namespace morvane
