// Hears the physics step's contacts: hard hits may crush the hero, and gluey walls hold it.
#pragma once

#include "engine/physics/physics_world.h"

namespace morvane {

class Level;

class ContactListener : public PostSolveListener {
public:
    explicit ContactListener(Level& level) : level(level) {}

    void postSolve(Body& a, Body& b, std::span<const float> normalImpulses) override;

private:
    Level& level;
};

}  // namespace morvane
