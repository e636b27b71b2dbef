// A platform that travels a loop of way-points, stops at each, and carries the hero along.
#pragma once

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

class PlatformCollision : public LevelCollision {
public:
    /// The record's width is the route's number. With no way-point the platform stays put.
    PlatformCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;

private:
    struct WayPoint {
        Vec2 position;
        int order = 0;
    };

    void initBody();
    void fetchPoints();
    void travel();

    int index;
    std::vector<WayPoint> points;
    /// The way-point being approached, or last reached.
    std::size_t currentIndex = 0;
    /// Frames spent at this stop.
    int counter1 = 0;
    bool IS_MOVING = false;
    OwnedBody body;
};

}  // namespace morvane
