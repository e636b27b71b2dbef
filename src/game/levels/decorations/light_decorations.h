// Scenery that shines: ceiling lamps, and the glow over acid.
#pragma once

#include "game/levels/decorations/level_decoration.h"

namespace morvane {

class NeonDecoration : public LevelDecoration {
public:
    /// A record `height` of 1 makes it a pumpkin lantern.
    NeonDecoration(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;
};

class PinkGlowDecoration : public LevelDecoration {
public:
    PinkGlowDecoration(Level& level, const GenericScript& script);

    void update() override;

private:
    double phase = 0;  // rad
};

}  // namespace morvane
