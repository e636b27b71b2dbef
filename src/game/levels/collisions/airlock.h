// The airlock: a chamber with a sliding door at each end, of which one shuts before the other
// opens.
#pragma once

#include <array>

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

/// `xPos` and `yPos` are the top-left corner of the 80 px square between the doors, and `aabb` is
/// the inner zone, which a hero must reach to count as inside.
class ChamberCollision : public LevelCollision {
public:
    ChamberCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;
    void reset() override;

private:
    /// Where the parts and zones of one end lie.
    struct Layout {
        double doorX;
        double pistonX;
        /// The approach: a hero here asks to come in.
        Rect aabbDoorEnter;
        /// The strip beyond the approach: a hero here has left.
        Rect aabbDoorExit;
        /// The doorway, just outside the door.
        Rect outerAABB;
        /// The strip under the door.
        Rect testPoint;
    };

    /// A piston rises and holds, then its door rises; the two fall together.
    struct Motion {
        double doorLift = 0;  // px
        double pistonLift = 0;
        /// From reaching the top until it is shut again.
        bool isDoorOpen = false;
        bool isDoorOpening = false;
        bool isDoorClosing = false;
        bool isPistonOpening = false;
        bool isPistonUp = false;
        /// The hero has touched the doorway since the door last opened.
        bool hadIntersectionOuter = false;
    };

    struct End {
        Layout layout;  // from the chamber's corner
        Motion motion;
        OwnedBody body;
        OwnedClip door;
        OwnedClip piston;
    };

    void initBody(End& end);
    Vec2 doorCenter(const End& end) const;
    void moveDoor(End& end);
    void movePiston(Motion& motion);

    void serveAsEntrance(End& end, const End& other);
    void serveAsExit(End& end, const End& other);
    /// The next step towards opening this end. True once the door itself is on its way.
    bool askToOpen(End& end, const End& other);
    bool heroTouches(const Rect& zone) const;
    bool isHeroInside() const;

    OwnedClip back;
    std::array<End, 2> ends;
    /// The end that the hero came in by.
    const End* entrance = nullptr;

    // In frames, each shared by both ends.
    int counter1 = 0;        // of the hero inside, waiting for the far end
    int counter2 = 0;        // of a piston at its top
    int rethinkCounter = 0;  // of the hero back inside after touching an open doorway
};

}  // namespace morvane
