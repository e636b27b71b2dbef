// A crow on the roof, which flies off for good when the hero comes falling.
#pragma once

#include "game/levels/decorations/level_decoration.h"

namespace morvane {

class CrowDecoration : public LevelDecoration {
public:
    /// It perches facing left, or facing right if the record's `width` is 1 or more.
    CrowDecoration(Level& level, const GenericScript& script);

    void update() override;
    void updateScreenPosition(const Rect& camera) override;
    void stopSprite() override;
    void playSprite() override;

private:
    void takeOff();

    bool flying = false;
};

}  // namespace morvane
