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
        /// A hero here asks to come in.
        Rect approach;
        /// A hero here has left.
        Rect farStrip;
        Rect doorway;
        /// A hero here is under the door.
        Rect doorStrip;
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
        /// Since the door last opened.
        bool doorwayTouched = false;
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
    int waitCounter = 0;
    int holdCounter = 0;
    int rethinkCounter = 0;
};

}  // namespace morvane
