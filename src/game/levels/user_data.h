// The tag that tells the game's queries and callbacks what a physics body is.
#pragma once

#include "engine/physics/physics_world.h"

namespace morvane {

struct UserData : BodyTag {
    explicit UserData(bool avoidCollisionDetection = false)
        : avoidCollisionDetection(avoidCollisionDetection) {}

    /// The hero's point query skips the body.
    bool avoidCollisionDetection;
    bool isHeroBody = false;
    bool isStickyArea = false;
    /// This hero body is pinned to a sticky wall.
    bool isSticked = false;
    bool isParticlesGround = false;
};

/// Every body but the world's ground body carries one.
inline UserData& userData(const Body& body) {
    return static_cast<UserData&>(*body.tag);
}

}  // namespace morvane
