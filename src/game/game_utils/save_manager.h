// Carries the live save record, `Utils::Slot`, to and from the store.
#pragma once

#include <array>

#include "game/game_utils/game_slot.h"

namespace morvane {

/// What the store holds. Only the first record is in use.
struct SaveData {
    bool MusicOn = true;
    bool SoundOn = true;
    std::array<GameSlot, 3> slot;
};

class SaveManager {
public:
    SaveManager() = delete;

    static constexpr const char* STORE_NAME = "morvane2_tavrosk_android_00";

    /// Opens the store, or sets it up, and takes the sound switches from it.
    static void Init();
    static void LoadSlot();

    static void SaveSlot();
    static void SaveGameVariables();
    /// Sets the record's date to now and saves that.
    static void SaveDate1();
    /// Writes `LocalData` to the device.
    static void Save();

    static inline SaveData LocalData;
};

}  // namespace morvane
