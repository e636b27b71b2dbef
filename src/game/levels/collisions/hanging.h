// Things that swing, tip or give under the hero: hung plank, turning plank, hanging ball and
// spring ball. None of them kills.
#pragma once

#include <array>

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

/// A plank on two chains. If its rope markers cannot hold it, it stays fixed where it was placed.
class PitCollision : public LevelCollision {
public:
    PitCollision(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;

private:
    struct Link {
        OwnedBody body;
        OwnedClip sprite;
    };
    /// From the anchor down.
    using Chain = std::vector<Link>;

    void fetchRopes();
    Chain hangChain(Vec2 anchor, int links);
    void stackLinks();

    OwnedBody body;
    /// Left, then right.
    std::array<Chain, 2> chains;
};

/// A plank that turns freely about its centre.
class SpinningPitCollision : public LevelCollision {
public:
    SpinningPitCollision(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;
    void reset() override;

private:
    OwnedBody body;
};

/// A heavy ball on a rope.
class HangingCircleCollision : public LevelCollision {
public:
    HangingCircleCollision(Level& level, const GenericScript& script);

    void updateScreenPosition(const Rect& camera) override;

private:
    void fetchRopes();
    Vec2 anchor() const { return {leftAnchorX, leftAnchorY}; }

    OwnedBody body;
    /// The top of the last rope found, which is the one that is drawn: straight above the ball.
    double leftAnchorX = xPos;
    double leftAnchorY = yPos;
};

/// A ball on a spring that stiffens the farther it is pushed.
class BerryCollision : public LevelCollision {
public:
    BerryCollision(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;

private:
    void initBody();

    OwnedBody body;
    Joint* joint = nullptr;
};

}  // namespace morvane
