#include "game/levels/collisions/moving_platform.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"

namespace morvane {
namespace {

constexpr double SPEED = 2;      // px per frame
constexpr int STOP_FRAMES = 30;  // the stop ends in the frame that counts past this

constexpr double HALF_LENGTH = 24;  // px, between the round ends' centres
constexpr double END_RADIUS = 9;
constexpr double CARRY_REACH = 8;  // px above the picture
constexpr double CARRY = 0.32;     // impulse on each ring body, per metre a frame
constexpr double VIEW = 128;       // px

constexpr FixtureDef DECK_FIXTURE = machineFixture(1, 0.5);
constexpr FixtureDef RIGHT_END_FIXTURE = machineFixture(1, 1);  // springier than the rest

}  // namespace

PlatformCollision::PlatformCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script), index(whole(script.width)) {
    levelCollisionSprite = addToWorld("PlatformCollisionSprite", position());
    initBody();
    fetchPoints();
}

void PlatformCollision::initBody() {
    body = createStaticBox(position(), {HALF_LENGTH, END_RADIUS}, DECK_FIXTURE);
    body->addCircle(END_RADIUS, RIGHT_END_FIXTURE, {HALF_LENGTH, 0});
    body->addCircle(END_RADIUS, DECK_FIXTURE, {-HALF_LENGTH, 0});
}

void PlatformCollision::fetchPoints() {
    for (Clip* marker : level.markers->find("PlatformPoint")) {
        if (marker->visible && ScriptManager::getFirstParamValue(marker->name) == index) {
            points.push_back(
                {marker->position(), ScriptManager::getSecondParamValue(marker->name)});
            marker->visible = false;
        }
    }
    std::ranges::stable_sort(points, {}, &WayPoint::order);
}

void PlatformCollision::update() {
    if (IS_MOVING) {
        travel();
    } else if (!points.empty() && ++counter1 > STOP_FRAMES) {
        IS_MOVING = true;
        counter1 = 0;
        currentIndex = (currentIndex + 1) % points.size();
    }
    cullWithin(VIEW);
}

void PlatformCollision::travel() {
    const Vec2 target = points[currentIndex].position;
    const double left = distance(position(), target);
    IS_MOVING = left > SPEED;
    const Vec2 step = IS_MOVING ? (target - position()) / left * SPEED : Vec2{};
    xVel = step.x;
    yVel = step.y;
    moveTo(IS_MOVING ? position() + step : target);
    body->setPosition(position());
}

// The body is static and has no velocity, so friction carries nothing: the ring is pushed along.
void PlatformCollision::checkCollision(Hero& hero) {
    const Rect picture = levelCollisionSprite->localBounds();
    const Rect carryBox{xPos - picture.width / 2, yPos - picture.height / 2 - CARRY_REACH,
                        picture.width, picture.height / 2};
    if (carryBox.intersects(hero.aabb)) {
        for (Body* ringBody : hero.heroBodies) {
            ringBody->applyImpulse({xVel * CARRY / PIXELS_PER_METRE, 0});
        }
    }
}

void PlatformCollision::updateScreenPosition(const Rect&) {
    levelCollisionSprite->placeAt(nearest(xPos), nearest(yPos));
}

}  // namespace morvane
