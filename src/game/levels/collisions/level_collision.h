// The base of every hazard and device of a level, the invisible floors and walls included.
#pragma once

#include "engine/math/rect.h"
#include "game/levels/generic_script.h"
#include "game/levels/world_layer.h"

namespace morvane {

class Hero;
class Level;

/// A kind keeps what it makes in `OwnedBody`, `OwnedJoint` and `OwnedClip` members. They go when
/// the manager drops the object: after the hero and before the physics world.
class LevelCollision {
public:
    LevelCollision(Level& level, const GenericScript& script)
        : xPos(script.x),
          yPos(script.y),
          width(script.width),
          height(script.height),
          rotation(script.rotation),
          level(level) {}
    LevelCollision(const LevelCollision&) = delete;
    LevelCollision& operator=(const LevelCollision&) = delete;
    virtual ~LevelCollision() = default;

    /// Before the physics step, with the camera where the last frame left it.
    virtual void update() {}
    /// After the physics step and the camera's move.
    virtual void updateScreenPosition(const Rect& /*camera*/) {}
    /// Right after `update`.
    virtual void checkCollision(Hero& /*hero*/) {}
    /// Whether the tongue may aim at it.
    virtual bool isTongueCollision() const { return false; }
    /// The hero has come back at a checkpoint.
    virtual void reset() {}
    virtual void stopSprite() {}
    virtual void playSprite() {}
    /// Called just before the manager drops the object.
    virtual void deleteLevelCollision() { levelCollisionSprite.reset(); }

    Vec2 position() const { return {xPos, yPos}; }
    void moveTo(Vec2 to) {
        xPos = to.x;
        yPos = to.y;
    }
    /// Shows the clip only while the camera sees the square of that side around the position.
    void cullWithin(double side);
    /// Chimes, and plays the clip `light` at the position.
    void flash(ClipPtr light) const;
    /// The placed box, for kinds whose record holds a top-left corner and a full size.
    Rect area() const { return {xPos, yPos, width, height}; }
    /// A box given relative to the position, in world pixels.
    Rect boxAt(const Rect& box) const {
        return {xPos + box.x, yPos + box.y, box.width, box.height};
    }

    double xPos;
    double yPos;
    double xVel = 0;  // px per frame
    double yVel = 0;
    /// As in the placement record.
    double width;
    double height;
    double rotation;
    /// The kind's kill zone, trigger zone or culling box.
    Rect aabb;
    Level& level;
    OwnedClip levelCollisionSprite;
    /// Asks the manager to release the object.
    bool destroy = false;
};

/// Does nothing to a hero that is dead already or held by a cut-scene.
void killHero(Hero& hero);

}  // namespace morvane
