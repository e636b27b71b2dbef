// A breakable wall: a solid area that a full-grown hero can charge through, and its loose tiles.
#pragma once

#include <memory>
#include <vector>

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

class WallTileCollision : public LevelCollision {
public:
    WallTileCollision(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;

    /// It tumbles for a while, then fades away. A tile that is falling already is left alone.
    void knockLoose();

private:
    OwnedBody body;
    bool destroyed = false;
    /// Frames until a falling tile starts to fade.
    int alphaCounter = 0;
};

class WallAreaCollision : public LevelCollision {
public:
    WallAreaCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;

private:
    void puffSmoke();

    /// Null once the wall is broken.
    OwnedBody body;
    bool fetchWallTilesFlag = true;
    /// A tile shared with a neighbouring wall may be gone before this one breaks.
    std::vector<std::weak_ptr<WallTileCollision>> wallTiles;
};

}  // namespace morvane
