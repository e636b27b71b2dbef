/*
 * Makes drops of slime in a tank and simulates each as a ring of sprung bodies that the hero can
 * eat. SlimeContainer turns a request into a drop after a random delay and puts it in the
 * manager's list. The drop first sinks slowly out of the tank, then gets the default filter and
 * falls freely. It sets destroy when the hero eats it or acid touches it, and in acid it also asks
 * the manager for another slime. The container watches its latest drop through a weak pointer,
 * from which isEmptied() gets its answer.
 */
#include "game/levels/collisions/slime_dispenser.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/cubic_bezier.h"
#include "game/entities/hero.h"
#include "game/levels/collisions/bubbles.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/collisions/pools.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double DROP_RADIUS = 7;  // px
constexpr double BEAD_RADIUS = 2;  // px, of each body of the ring
constexpr Spring SOFT_SPRING{10, 0.8};
constexpr Spring CLOSING_SPRING{15, 0.8};
/// While it oozes, a drop passes through walls and floors.
constexpr FixtureDef OOZING_FIXTURE{
    .density = 1, .friction = 1, .restitution = 0.5, .filter = {.category = 4, .mask = 0x9}};
constexpr double OOZE_SPEED = 0.5;  // m/s

constexpr Color SLIME_GREEN = 0x76EA2F;
constexpr double OUTLINE_WIDTH = 6;  // px
constexpr double DRAW_MARGIN = 50;   // px around the camera

/// A curved stroke of light or shade, in px from the drop's middle.
struct Sheen {
    Color color;
    Vec2 from;
    Vec2 bend;
    Vec2 to;
};
constexpr std::array<Sheen, 2> SHEENS{
    {{0xC8FA6E, {-5, -1}, {-4, -5}, {-1, -6}}, {0x2FA927, {6, 1}, {6, 6}, {0, 6}}}};
constexpr double SHEEN_WIDTH = 2;  // px

constexpr Rect CULL_BOX{-16, -16, 64, 96};
constexpr double LONGEST_DROP_DELAY = 30;    // frames
constexpr double LONGEST_BUBBLE_DELAY = 20;  // frames
constexpr double BUBBLE_FRICTION = 0.89;

}  // namespace

SlimeCollision::SlimeCollision(Level& level, const Rect& tank)
    : LevelCollision(level, {.x = tank.center().x, .y = tank.center().y}), nozzleY(tank.bottom()) {
    for (int i = 0; i < RING_SIZE; ++i) {
        // y grows downwards, so body 0 starts at the bottom, body 2 at the right and body 4 at the
        // top.
        const double angle = i * 2 * PI / RING_SIZE;
        const Vec2 outward{std::sin(angle), std::cos(angle)};
        slimeBodies[i] = createBody({.type = BodyType::Dynamic,
                                     .position = position() + outward * DROP_RADIUS,
                                     .linearDamping = 0.1,
                                     .fixedRotation = true},
                                    UserData(true));
        slimeBodies[i]->addCircle(BEAD_RADIUS, OOZING_FIXTURE);
    }
    for (int i = 1; i < RING_SIZE; ++i) {
        link(i, i - 1, SOFT_SPRING);
    }
    link(0, RING_SIZE - 1, CLOSING_SPRING);
    // Springs across the middle, from 0 and 4 to 3 and 7, hold the ring open. Links between
    // neighbours alone would let it fold flat.
    for (int i = 0; i < RING_SIZE / 2; ++i) {
        link(i, i + RING_SIZE / 2, SOFT_SPRING);
    }
}

void SlimeCollision::link(int from, int to, Spring spring) {
    Body& a = *slimeBodies[from];
    Body& b = *slimeBodies[to];
    Utils::m_world->createDistanceJoint(
        a, b, {.anchorA = a.center(), .anchorB = b.center(), .spring = spring});
}

void SlimeCollision::update() {
    // Comes first, since ooze() compares the box's top with the nozzle.
    updateAABB();
    if (!colliding) {
        ooze();
    }
}

void SlimeCollision::updateAABB() {
    Vec2 low = slimeBodies[0]->center();
    Vec2 high = low;
    for (const OwnedBody& body : slimeBodies) {
        const Vec2 center = body->center();
        low = {std::min(low.x, center.x), std::min(low.y, center.y)};
        high = {std::max(high.x, center.x), std::max(high.y, center.y)};
    }
    // Drawn in from the bodies' centres, so the drop must be overlapped a little before a touch
    // counts.
    aabb = Rect{low.x, low.y, high.x - low.x, high.y - low.y}.grown(-BEAD_RADIUS);
}

void SlimeCollision::ooze() {
    // Goes by the top of the box, so that nearly the whole drop is out before walls and floors can
    // stop it.
    colliding = aabb.y > nozzleY;
    for (const OwnedBody& body : slimeBodies) {
        if (colliding) {
            body->setFilter({});
        }
        const Vec2 velocity = body->velocity();
        // Caps the fall only; a body that moves up keeps its speed. After the frame of release
        // update() no longer calls this, and the cap is gone.
        body->setVelocity({velocity.x, std::min(velocity.y, OOZE_SPEED)});
    }
}

void SlimeCollision::checkCollision(Hero& hero) {
    if (aabb.intersects(hero.aabb) && !hero.isSplatted) {
        destroy = true;
        hero.increaseSize();
    }
    CollisionsManager& manager = *level.collisionsManager;
    for (const AcidCollision* acid : manager.acidPools()) {
        if (aabb.intersects(acid->aabb)) {
            destroy = true;
            manager.createSlime();
        }
    }
}

void SlimeCollision::updateScreenPosition(const Rect& camera) {
    // One body stands for all, as the ring is far smaller than the margin.
    if (!camera.grown(DRAW_MARGIN).contains(slimeBodies[0]->center())) {
        return;
    }
    std::vector<Vec2> outline;
    for (const OwnedBody& body : slimeBodies) {
        outline.push_back(body->center() - camera.topLeft());
    }
    // In the hero's own drawing, so that the two melt together where they meet.
    Graphics& graphics = level.hero->entitySprite->graphics;
    graphics.beginFill(SLIME_GREEN);
    graphics.lineStyle(OUTLINE_WIDTH, SLIME_GREEN);
    CubicBezier::curveThroughPoints(graphics, outline);
    graphics.endFill();

    // The mean of the ring's points, so the strokes follow the drop when it is squeezed.
    const Vec2 middle = std::reduce(outline.begin(), outline.end()) / RING_SIZE;
    for (const Sheen& sheen : SHEENS) {
        graphics.lineStyle(SHEEN_WIDTH, sheen.color);
        graphics.moveTo(middle + sheen.from);
        graphics.curveTo(middle + sheen.bend, middle + sheen.to);
    }
}

SlimeContainer::SlimeContainer(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    levelCollisionSprite = addToWorld("SlimeContainerSprite", position());
    tank = {xPos, yPos, levelCollisionSprite->width(), levelCollisionSprite->height()};
    aabb = boxAt(CULL_BOX);
    // The first drop comes without a call from outside.
    dropRequest();
}

void SlimeContainer::update() {
    if (dropDelay > 0) {
        --dropDelay;
    }
    if (slimeDropRequest && dropDelay <= 0) {
        slimeDropRequest = false;
        const auto drop = std::make_shared<SlimeCollision>(level, tank);
        level.collisionsManager->levelCollisions.push_back(drop);
        slimeCollision = drop;
        hasMadeDrop = true;
    }

    cull(*levelCollisionSprite, aabb, level.camera);
    // The counter runs only while the dispenser is in view. It starts at 0, so the first visible
    // frame releases a bubble; a draw of 5 puts the next one 6 frames later.
    if (levelCollisionSprite->visible && --fizzleCounter < 0) {
        fizzleCounter = whole(randomUnit() * LONGEST_BUBBLE_DELAY);
        releaseBubble(level, tank, BUBBLE_FRICTION, 0);
    }
}

void SlimeContainer::dropRequest() {
    // A second request before the drop is made restarts the delay and still yields one drop.
    slimeDropRequest = true;
    dropDelay = whole(randomUnit() * LONGEST_DROP_DELAY);
}

bool SlimeContainer::isEmptied() const {
    const auto drop = slimeCollision.lock();
    // While the drop exists, its destroy flag answers. Once it has been freed, having made one at
    // all means that it is gone.
    return drop ? drop->destroy : hasMadeDrop;
}

}  // namespace morvane
