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
