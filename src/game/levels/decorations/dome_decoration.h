// The glass dome on the roof, which breaks when the hero drops below it.
#pragma once

#include "game/levels/decorations/level_decoration.h"

namespace morvane {

class DomeDecoration : public LevelDecoration {
public:
    DomeDecoration(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;

private:
    OwnedClip glass;
    bool broken = false;
};

}  // namespace morvane
