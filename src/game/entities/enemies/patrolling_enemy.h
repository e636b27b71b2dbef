// Fish and wasp: they wander around their home, stop when they see the hero, and charge.
#pragma once

#include "game/entities/enemies/enemy.h"
#include "game/levels/generic_script.h"

namespace morvane {

class PatrollingEnemy : public Enemy {
public:
    void update() override;
    void updateScreenPosition(const Rect& camera) override;

protected:
    /// What ends a charge by being more than twice the range from home.
    enum class Leash { Itself, Hero };

    struct Species {
        std::string_view symbol;
        double range;  // px from home to the farthest patrol point
        double pull;   // px per frame, each frame
        /// The farthest that the hero may be from it, and it from home, for it to notice; px.
        double sight;
        int noticeDelay;  // frames
        Leash leash;
        int giveUpDelay;    // frames
        double cullRadius;  // px
        /// A fish is not, so that the water covers it.
        bool raised;
    };

    static const Species FISH;
    static const Species WASP;

    PatrollingEnemy(Level& level, const GenericScript& script, const Species& species);

private:
    void walkingAnimation() override;
    void standingAnimation() override;
    void attackAnimation() override;
    void trappedAnimation() override;

    void setTargetPoint();
    void wander(Vec2 hero);
    void stare(Vec2 hero);
    void charge(Vec2 hero);
    void accelerate(Vec2 by);
    void move();

    const Species& species;
    double lastDir = 10000;  // rad; at first far from any angle
};

class FishEnemy : public PatrollingEnemy {
public:
    FishEnemy(Level& level, const GenericScript& script) : PatrollingEnemy(level, script, FISH) {}
};

class WaspEnemy : public PatrollingEnemy {
public:
    WaspEnemy(Level& level, const GenericScript& script) : PatrollingEnemy(level, script, WASP) {}
};

}  // namespace morvane
