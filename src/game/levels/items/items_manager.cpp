/*
 * Turns the map's records into pickups, then each frame updates them, tests them against the
 * hero's box and drops those taken.
 */
#include "game/levels/items/items_manager.h"

#include "game/entities/hero.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

/// By the records' type.
constexpr Item::Kind KINDS[] = {Item::Point1, Item::Point2, Item::Point3};

}  // namespace

ItemsManager::ItemsManager(const ScriptList& scripts, Level& level) : level(level) {
    for (const auto& script : scripts) {
        // Skips emptied slots, and types outside 0 to 2, which would index past the table.
        if (script && script->type >= 0 && script->type < std::ssize(KINDS)) {
            items.push_back(std::make_unique<Item>(KINDS[script->type], script->position()));
        }
    }
}

void ItemsManager::update() {
    for (auto& item : items) {
        item->update(level.camera);
        if (level.hero->aabb.intersects(item->aabb)) {
            item->collected(level);
        }
        if (item->destroy) {
            item->deleteItem();
            item.reset();
        }
    }
    // Taken items are only nulled inside the loop; erasing them there would invalidate its
    // iterator. No null entry outlasts the update, so the sprite loops below need no test.
    std::erase(items, nullptr);
}

void ItemsManager::stopAllSprites() {
    for (const auto& item : items) {
        item->stopSprite();
    }
}

void ItemsManager::playAllSprites() {
    for (const auto& item : items) {
        item->playSprite();
    }
}

}  // namespace morvane
