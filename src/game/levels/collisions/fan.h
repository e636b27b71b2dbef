// Fans: the updraft that carries the hero, and the picture of the fan that blows it.
#pragma once

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class FanCollision : public LevelCollision {
public:
    FanCollision(Level& level, const GenericScript& script);

    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;

private:
    void blowBubble();
};

class FanAirCollision : public LevelCollision {
public:
    FanAirCollision(Level& level, const GenericScript& script);

    void update() override;
};

}  // namespace morvane
