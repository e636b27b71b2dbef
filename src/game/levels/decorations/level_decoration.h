// The base of a level's living scenery, which never touches the hero.
#pragma once

#include "game/levels/generic_script.h"
#include "game/levels/world_layer.h"

namespace morvane {

class Level;

class LevelDecoration {
public:
    LevelDecoration(Level& level, const GenericScript& script)
        : xPos(script.x), yPos(script.y), level(level) {}
    LevelDecoration(const LevelDecoration&) = delete;
    LevelDecoration& operator=(const LevelDecoration&) = delete;
    virtual ~LevelDecoration() = default;

    virtual void update() {}
    /// After the physics step and the camera's move.
    virtual void updateScreenPosition(const Rect& /*camera*/) {}
    virtual void stopSprite() {}
    virtual void playSprite() {}

    Vec2 position() const { return {xPos, yPos}; }

    double xPos;
    double yPos;
    double xVel = 0;  // px per frame
    double yVel = 0;
    Level& level;
    OwnedClip levelDecorationSprite;
    /// The culling box of those that hide off camera.
    Rect aabb;
};

}  // namespace morvane
