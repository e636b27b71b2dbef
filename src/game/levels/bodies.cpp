/*
 * Bodies and joints are made in and given back to the one world at `Utils::m_world`, so that world
 * must still exist when an owner lets go of them.
 */
#include "game/levels/bodies.h"

#include "game/utils.h"

namespace morvane {

void PhysicsRelease::operator()(Body* body) const {
    Utils::m_world->destroyBody(body);
}

void PhysicsRelease::operator()(Joint* joint) const {
    Utils::m_world->destroyJoint(joint);
}

OwnedBody createBody(const BodyDef& def, const UserData& tag) {
    return OwnedBody(Utils::m_world->createBody(def, std::make_unique<UserData>(tag)));
}

OwnedBody createStaticBox(Vec2 center, const BoxShape& box, const FixtureDef& fixture) {
    OwnedBody body = createBody({.position = center});
    body->addBox(box, fixture);
    return body;
}

}  // namespace morvane
