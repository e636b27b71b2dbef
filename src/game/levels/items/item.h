// A pickup: one of the three disks hidden in each level.
#pragma once

#include "game/levels/world_layer.h"

namespace morvane {

class Level;

class Item {
public:
    struct Kind {
        std::string_view symbol;
        /// Its bit in `Utils::PlayerItems`.
        int bit;
    };

    static constexpr Kind Point1{"BlueFloppySprite", 2};
    static constexpr Kind Point2{"RedFloppySprite", 1};
    static constexpr Kind Point3{"YellowFloppySprite", 4};

    Item(const Kind& kind, Vec2 center);

    void update(const Rect& camera);
    void collected(Level& level);
    void deleteItem() { itemSprite.reset(); }
    void stopSprite() { itemSprite->stop(); }
    void playSprite() { itemSprite->play(); }

    const double xPos;  // its centre
    const double yPos;
    const Rect aabb;
    /// Raised once it is taken.
    bool destroy = false;

private:
    int bit;
    OwnedClip itemSprite;
    int alphaCounter = 0;
};

}  // namespace morvane
