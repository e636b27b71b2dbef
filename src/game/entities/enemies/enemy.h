// What wasp, beetle and fish share: they kill by touch, and the tongue catches and eats them.
#pragma once

#include <string_view>

#include "game/entities/entity.h"

namespace morvane {

class Enemy : public Entity {
public:
    /// Puts a clip of `symbol` into the world layer.
    Enemy(Level& level, double x, double y, std::string_view symbol);

    /// Home: the centre of a patrol, or the burrow.
    const int originalXPos;
    const int originalYPos;
    double xTarget = -1;
    double yTarget = -1;
    double range = -1;    // px
    double maxXVel = 16;  // px per frame
    double maxYVel = 16;
    double friction = 0.89;
    int counter1 = 0;
    /// Raised once it is eaten.
    bool destroy = false;

    Vec2 home() const {
        return {static_cast<double>(originalXPos), static_cast<double>(originalYPos)};
    }
    /// Where the tongue aims.
    virtual Vec2 aimPoint() const { return position(); }

    void updateScreenPosition(const Rect& camera) override;
    void deleteEnemy();

protected:
    /// Being eaten.
    void gameOverAnimation() override;

    /// Places and mirrors the clip, without raising it.
    void placeSprite();
    /// The update while trapped: follows the tongue's tip until it is eaten or let go.
    void rideTongue();
    /// The end of every kind's update: takes the new box, regrows, kills or is caught.
    void meetHero(const Rect& hitBox);
    /// The flying tip has reached the box; runs before the catch.
    virtual void touchedByTongue() {}
};

}  // namespace morvane
