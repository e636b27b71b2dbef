#include "game/levels/collisions/doors.h"

#include <array>
#include <cmath>

#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {

struct DoorCollision::Kind {
    struct Side {
        Vec2 trigger;  // from the hinge to the trigger box's top-left corner
        RevoluteJointDef::Limit swing;
    };

    const char* symbol;
    Vec2 panelOffset;  // from the hinge to the panel's centre
    std::array<Side, 2> sides;
    /// Otherwise by a square around the hinge.
    bool culledByTrigger;
};

namespace {

constexpr double TRIGGER_SIZE = 32;      // px
constexpr double LOCKING_DISTANCE = 56;  // px from the hinge to the hero's top-left corner
constexpr double CULLING_RADIUS = 32;    // px
constexpr double LATCH_ANGLE = toRadians(3);

// The door is the joint's first body, so the joint's angle is the negative of the door's.
constexpr RevoluteJointDef::Limit LOCKED{0, 0};
constexpr RevoluteJointDef::Limit CLOCKWISE{-PI / 2, 0};
constexpr RevoluteJointDef::Limit ANTICLOCKWISE{0, PI / 2};

constexpr DoorCollision::Kind SWING_DOOR{
    .symbol = "DoorCollisionSprite",
    .panelOffset = {0.5, 15},
    .sides = {{{{-52, 3}, ANTICLOCKWISE}, {{52, 3}, CLOCKWISE}}},
    .culledByTrigger = false};

constexpr DoorCollision::Kind TRAP_DOOR{
    .symbol = "DoorCollisionHorSprite",
    .panelOffset = {15, 0.5},
    .sides = {{{{3, -52}, CLOCKWISE}, {{3, 52}, ANTICLOCKWISE}}},
    .culledByTrigger = true};

}  // namespace

DoorCollision::DoorCollision(Level& level, const GenericScript& script)
    : DoorCollision(level, script, SWING_DOOR) {}

DoorHorCollision::DoorHorCollision(Level& level, const GenericScript& script)
    : DoorCollision(level, script, TRAP_DOOR) {}

DoorCollision::DoorCollision(Level& level, const GenericScript& script, const Kind& kind)
    : LevelCollision(level, script) {
    const Kind::Side& side = kind.sides[rotation == 2 ? 1 : 0];
    swing = side.swing;
    aabb = {xPos + side.trigger.x, yPos + side.trigger.y, TRIGGER_SIZE, TRIGGER_SIZE};
    cullingBox =
        kind.culledByTrigger ? aabb : Rect::around(position(), CULLING_RADIUS, CULLING_RADIUS);
    levelCollisionSprite = addToWorld(kind.symbol, position());
    initBody(kind.panelOffset);
}

void DoorCollision::initBody(Vec2 panelOffset) {
    PhysicsWorld& world = *Utils::m_world;
    body = createBody({.type = BodyType::Dynamic, .position = position()});
    body->addBox({width / 2, height / 2, panelOffset}, DOOR_FIXTURE);
    hinge.reset(world.createRevoluteJoint(*body, world.groundBody(),
                                          {.anchor = position(), .limit = LOCKED}));
}

void DoorCollision::update() {
    hinge->setLimit(isOpen ? swing : LOCKED);
    // A shut door is static: a hero that kept pushing would seep through a dynamic one.
    const bool latched = !isOpen && std::abs(body->angle()) < LATCH_ANGLE;
    if (const BodyType type = latched ? BodyType::Static : BodyType::Dynamic;
        type != body->type()) {
        body->setType(type);
        if (latched) {
            body->setTransform(position(), 0);
        }
    }
    cull(*levelCollisionSprite, cullingBox, level.camera);
}

void DoorCollision::checkCollision(Hero& hero) {
    if (aabb.intersects(hero.aabb)) {
        isOpen = true;
    } else if (distance(hero.aabb.topLeft(), position()) > LOCKING_DISTANCE) {
        isOpen = false;
    }
}

void DoorCollision::updateScreenPosition(const Rect& /*camera*/) {
    levelCollisionSprite->placeAt(body->position());
    levelCollisionSprite->rotation = toDegrees(body->angle());
}

}  // namespace morvane
