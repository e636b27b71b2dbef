// What a player would find saved at the next start.
#pragma once

#include "game/game_utils/save_manager.h"
#include "game/utils.h"

namespace morvane {

/// Forgets whatever was not written to the store, and reads the record back from there.
inline GameSlot reloadSlot() {
    Utils::Slot = {};
    SaveManager::LocalData = {};
    SaveManager::Init();
    SaveManager::LoadSlot();
    return Utils::Slot;
}

}  // namespace morvane
