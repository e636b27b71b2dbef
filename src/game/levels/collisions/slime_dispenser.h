// The dispenser, and the soft drop of slime that oozes out of it for the hero to grow on.
#pragma once

#include <array>
#include <memory>

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

class SlimeCollision : public LevelCollision {
public:
    static constexpr int RING_SIZE = 8;

    /// It starts in the middle of its dispenser's `tank` and falls once it has sunk out of it.
    SlimeCollision(Level& level, const Rect& tank);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;

private:
    void link(int from, int to, Spring spring);
    void updateAABB();
    void ooze();

    std::array<OwnedBody, RING_SIZE> slimeBodies;
    double nozzleY;
    /// It has left the dispenser, and walls and floors stop it.
    bool colliding = false;
};

class SlimeContainer : public LevelCollision {
public:
    SlimeContainer(Level& level, const GenericScript& script);

    void update() override;

    /// A new drop comes within a second.
    void dropRequest();
    /// Its last drop has been eaten or dissolved. False until it has made one.
    bool isEmptied() const;

private:
    Rect tank;
    bool slimeDropRequest = false;
    int dropDelay = 0;      // frames
    int fizzleCounter = 0;  // frames to the next bubble
    bool hasMadeDrop = false;
    std::weak_ptr<SlimeCollision> slimeCollision;
};

}  // namespace morvane
