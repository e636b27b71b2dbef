// A button for the tongue to strike, and the two-leaf gate that it opens for good.
#pragma once

#include <array>

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

/// The record's width is the number of the gate.
class ButtonGateCollision : public LevelCollision {
public:
    /// Throws `AssetError` if the stage has no gate of that number.
    ButtonGateCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;
    bool isTongueCollision() const override { return !isOpen; }

private:
    struct Leaf {
        /// The way it slides: -1 for the left leaf, 1 for the right.
        int outward;
        const char* symbol;
        OwnedClip clip{};
        /// Hides what has slid out of the gate's frame.
        OwnedClip mask{};
        OwnedBody body{};
    };

    /// The top-left corner of this button's gate.
    Vec2 fetchGate() const;
    void createGateAt(Vec2 corner);
    Vec2 leafCenter(const Leaf& leaf) const;
    /// True once they are home.
    bool slideKeys();
    void slideLeaves();

    const int index;
    const Vec2 gateCorner;
    bool FETCH_GATE_FLAG = true;
    /// From the strike on. First the keys slide, then the leaves, each after a rest.
    bool isOpen = false;
    bool UNLOCK_SEQUENCE = false;
    bool OPEN_SEQUENCE = false;
    int counter1 = 0;  // frames into the running sequence
    /// How far each leaf has slid, px.
    double travel = 0;
    std::array<Leaf, 2> leaves{Leaf{-1, "ButtonGateLeftDoorSprite"},
                               Leaf{1, "ButtonGateRightDoorSprite"}};
};

}  // namespace morvane
