// Builds a level's cut-scenes, and runs each until it ends.
#pragma once

#include <memory>
#include <vector>

#include "game/levels/events/level_event.h"

namespace morvane {

class EventsManager {
public:
    explicit EventsManager(Level& level);

    void update();
    void destroy() { levelEvents.clear(); }

    /// Those that have not ended, in map order.
    std::vector<std::unique_ptr<LevelEvent>> levelEvents;
};

}  // namespace morvane
