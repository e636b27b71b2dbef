// Hazards that stay where they are and kill on touch.
#pragma once

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class InstantDeathAreaCollision : public LevelCollision {
public:
    InstantDeathAreaCollision(Level& level, const GenericScript& script);

    void checkCollision(Hero& hero) override;
};

/// A strip of spikes: variant 0 on a floor, variant 1 on a ceiling.
class DoubleSpikeCollision : public InstantDeathAreaCollision {
public:
    DoubleSpikeCollision(Level& level, const GenericScript& script);
};

/// The whole level above its blades is deadly, however far to the side.
class GrinderCollision : public LevelCollision {
public:
    GrinderCollision(Level& level, const GenericScript& script);

    void checkCollision(Hero& hero) override;
};

}  // namespace morvane
