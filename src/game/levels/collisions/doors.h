// Hinged one-way doors: locked until the hero nears their trigger side, then free to be pushed.
#pragma once

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

/// A swing door. `xPos` and `yPos` are the hinge, and the record's rotation is the trigger side:
/// 1 for the left, 2 for the right.
class DoorCollision : public LevelCollision {
public:
    struct Kind;

    DoorCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;

protected:
    DoorCollision(Level& level, const GenericScript& script, const Kind& kind);

private:
    void initBody(Vec2 panelOffset);

    RevoluteJointDef::Limit swing;
    Rect cullingBox;
    /// Free to swing.
    bool isOpen = false;
    OwnedBody body;
    OwnedJoint hinge;
};

/// A trap door, hinged at its left end. Side 1 opens from above, side 2 from below.
class DoorHorCollision : public DoorCollision {
public:
    DoorHorCollision(Level& level, const GenericScript& script);
};

}  // namespace morvane
