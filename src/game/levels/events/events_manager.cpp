/*
 * Builds a level's events from the script manager's records, which must therefore be loaded first,
 * and updates each until it sets `destroy`.
 */
#include "game/levels/events/events_manager.h"

#include "game/levels/building_table.h"
#include "game/levels/events/evolution_event.h"
#include "game/levels/events/game_intro_event.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"

namespace morvane {
namespace {

const BuildingTable<LevelEvent> KINDS = {
    {0, build<GameIntroEvent>},
    {1, build<EvolutionEvent>},
};

}  // namespace

EventsManager::EventsManager(Level& level) {
    buildAll(KINDS, level.scriptManager->levelEvents, level, levelEvents);
}

void EventsManager::update() {
    for (auto& event : levelEvents) {
        event->update();
        if (event->destroy) {
            // Only emptied here: erasing inside the loop would invalidate its iterators, so the
            // empty slots are removed after it.
            event.reset();
        }
    }
    std::erase(levelEvents, nullptr);
}

}  // namespace morvane
