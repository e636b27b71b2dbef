// Tagged bodies and joints in the running level's physics world, released with their owner.
#pragma once

#include <memory>

#include "game/levels/user_data.h"

namespace morvane {

/// Floors, walls and most devices. The hero's eyes touch nothing else.
constexpr Filter GEOMETRY_FILTER{.category = 4};

/// The surface of floors and walls.
constexpr FixtureDef GROUND_FIXTURE{
    .density = 0, .friction = 1, .restitution = 0.9, .filter = GEOMETRY_FILTER};

/// The gripping surface of platforms, planks, balls and turning machines.
constexpr FixtureDef machineFixture(double density = 1, double restitution = 0) {
    return {
        .density = density, .friction = 1, .restitution = restitution, .filter = GEOMETRY_FILTER};
}

/// Doors pass through floors and walls.
constexpr FixtureDef DOOR_FIXTURE{
    .density = 1, .friction = 0.2, .restitution = 0, .filter = {.category = 1, .mask = 1}};

struct PhysicsRelease {
    void operator()(Body* body) const;
    void operator()(Joint* joint) const;
};

using OwnedBody = std::unique_ptr<Body, PhysicsRelease>;
/// A joint also goes with either of its bodies, so this must be released before them: declare it
/// after them. A joint that lasts as long as its bodies needs no owner.
using OwnedJoint = std::unique_ptr<Joint, PhysicsRelease>;

/// A body with no fixture yet.
OwnedBody createBody(const BodyDef& def, const UserData& tag = UserData());

OwnedBody createStaticBox(Vec2 center, const BoxShape& box,
                          const FixtureDef& fixture = GROUND_FIXTURE);

}  // namespace morvane
