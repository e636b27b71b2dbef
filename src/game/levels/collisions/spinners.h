// The machines that turn for ever (drum, spiked hub, square), and the loose crate.
#pragma once

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

/// A solid whose body lies one pixel inside its picture, the outline being no part of it.
class InsetSolid : public LevelCollision {
protected:
    InsetSolid(Level& level, const GenericScript& script, std::string_view symbol);

    OwnedBody body;
};

/// Two caps with a channel between them, which lingers while level and hurries through upright.
class TunnelCircleCollision : public InsetSolid {
public:
    TunnelCircleCollision(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;
};

/// A harmless round hub, circled by deadly spikes.
class SpinningCircleCollision : public InsetSolid {
public:
    SpinningCircleCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;

private:
    void fetchSpikes();
    /// `direction` counts quarter turns clockwise from the top.
    void createSpikeGeometry(int direction);

    bool counterClockwise;
    /// The spikes, and their clips in the same order.
    std::vector<OwnedBody> additionalBodies;
    std::vector<ClipPtr> additionalSprites;
};

class SpinningSquareCollision : public InsetSolid {
public:
    SpinningSquareCollision(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;

private:
    bool counterClockwise;
};

/// The crate.
class BoxCollision : public InsetSolid {
public:
    BoxCollision(Level& level, const GenericScript& script);

    void updateScreenPosition(const Rect& camera) override;
};

}  // namespace morvane
