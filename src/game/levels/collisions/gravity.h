// What changes gravity: areas where it is heavier, and pads that turn it over and back.
#pragma once

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class HigherGravityAreaCollision : public LevelCollision {
public:
    HigherGravityAreaCollision(Level& level, const GenericScript& script);

    void checkCollision(Hero& hero) override;
};

/// Variant 0 lies on a floor and turns gravity up; variant 1 hangs from a ceiling and turns it
/// back.
class DownGravityChangerCollision : public LevelCollision {
public:
    DownGravityChangerCollision(Level& level, const GenericScript& script);

    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;

private:
    bool restoresGravity() const { return rotation != 0; }
};

}  // namespace morvane
