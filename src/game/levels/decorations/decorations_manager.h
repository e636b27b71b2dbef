// Builds a level's decorations and runs them.
#pragma once

#include <memory>
#include <vector>

#include "game/levels/decorations/level_decoration.h"

namespace morvane {

class DecorationsManager {
public:
    DecorationsManager(const ScriptList& scripts, Level& level);

    void update();
    void updateScreenPositions(const Rect& camera);
    void stopAllSprites();
    void playAllSprites();
    void deleteDecorations() { levelDecorations.clear(); }

    /// In map order.
    std::vector<std::unique_ptr<LevelDecoration>> levelDecorations;
};

}  // namespace morvane
