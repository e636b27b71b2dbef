// The beetle: lies buried in sand, and climbs out near its burrow while the camera watches.
#pragma once

#include "game/entities/enemies/enemy.h"
#include "game/levels/generic_script.h"

namespace morvane {

/// Its position is its bottom centre, and its home's y is the surface of the sand.
class BeetleEnemy : public Enemy {
public:
    /// The record's `width` is the range.
    BeetleEnemy(Level& level, const GenericScript& script);

    void update() override;
    Vec2 aimPoint() const override;

private:
    /// The frames of the clip's `gfxHandle`.
    enum Phase { CLIMBING = 1, ATTACKING, BURROWING, DANGLING };

    void standingAnimation() override;
    void comingOutAnimation() override;
    void attackAnimation() override;
    void comingInAnimation() override;
    void trappedAnimation() override;
    void touchedByTongue() override { sandParticles(); }

    void lurk();
    void burrow();
    void fall();
    void dangle();
    void showPhase(Phase phase);
    Clip& phaseAnimation() const { return entitySprite->child("gfxHandle.gfxHandle"); }

    void sandParticles();
    void throwGrain(ClipPtr grain, Vec2 velocity, double grainFriction);
};

}  // namespace morvane
