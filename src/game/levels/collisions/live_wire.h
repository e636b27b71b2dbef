// A loose cable that hangs from a point. It can be pushed aside; only its sparking tip kills.
#pragma once

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

class WireCollision : public LevelCollision {
public:
    /// The record's height is the cable's length. However short, it has one link.
    WireCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;

private:
    void initBody();
    Body& tip() const { return *bodies.back(); }

    OwnedClip lightningWireSparkleSprite;
    /// From the anchor to the tip.
    std::vector<OwnedBody> bodies;
};

}  // namespace morvane
