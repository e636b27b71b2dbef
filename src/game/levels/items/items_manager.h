// Builds a level's pickups and lets the hero take them. One that is taken never comes back.
#pragma once

#include <memory>
#include <vector>

#include "game/levels/generic_script.h"
#include "game/levels/items/item.h"

namespace morvane {

class ItemsManager {
public:
    ItemsManager(const ScriptList& scripts, Level& level);

    void update();
    void stopAllSprites();
    void playAllSprites();
    void deleteItems() { items.clear(); }

    /// Those not taken yet, in map order.
    std::vector<std::unique_ptr<Item>> items;

private:
    Level& level;
};

}  // namespace morvane
