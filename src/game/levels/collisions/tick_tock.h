// Platforms of two phases, tick and tock, which take turns at being solid with each jump.
#pragma once

#include <string_view>

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

/// The record's width is the phase: 0 for tick.
class TickTockCollision : public LevelCollision {
public:
    TickTockCollision(Level& level, const GenericScript& script);

    /// It comes back whatever stands in its place.
    void switchTickTock(bool isTickPhase);

protected:
    TickTockCollision(Level& level, const GenericScript& script, std::string_view symbol,
                      const BoxShape& box);

private:
    const bool IS_TICK;
    OwnedBody body;
};

class TickTockVerticalCollision : public TickTockCollision {
public:
    TickTockVerticalCollision(Level& level, const GenericScript& script);
};

}  // namespace morvane
