// Quicksand: a floor that sinks under the hero, clings to it, and in the end swallows it.
#pragma once

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

class SandCollision : public LevelCollision {
public:
    SandCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;
    void stopSprite() override;
    void playSprite() override;

private:
    void initBody();
    void layTiles();
    void throwGrain();

    /// The area as placed. `aabb` is the same box, sunk with the floor.
    Rect originalAABB;
    OwnedBody body;
    std::vector<ClipPtr> tiles;
};

}  // namespace morvane
