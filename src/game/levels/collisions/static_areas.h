// The invisible boxes that a level's floors, walls and gluey walls are made of.
#pragma once

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

class SolidAreaCollision : public LevelCollision {
public:
    SolidAreaCollision(Level& level, const GenericScript& script);

protected:
    OwnedBody body;
};

class StickyAreaCollision : public SolidAreaCollision {
public:
    StickyAreaCollision(Level& level, const GenericScript& script);

    /// The splash of the hero jumping off this wall.
    void slimeParticle();
};

}  // namespace morvane
