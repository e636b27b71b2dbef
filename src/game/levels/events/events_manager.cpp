#include "game/levels/events/events_manager.h"

#include "game/levels/building_table.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"

namespace morvane {
namespace {

const BuildingTable<LevelEvent> KINDS = {};

}  // namespace

EventsManager::EventsManager(Level& level) {
    buildAll(KINDS, level.scriptManager->levelEvents, level, levelEvents);
}

void EventsManager::update() {
    for (auto& event : levelEvents) {
        event->update();
        if (event->destroy) {
            event.reset();
        }
    }
    std::erase(levelEvents, nullptr);
}

}  // namespace morvane
