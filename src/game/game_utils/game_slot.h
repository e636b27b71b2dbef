// A player's save record.
#pragma once

#include <array>

#include "engine/platform/clock.h"

namespace morvane {

struct GameSlot {
    static constexpr int LEVEL_COUNT = 300;
    static constexpr int VARIABLE_COUNT = 64;
    static constexpr int ITEMS_PER_LEVEL = 3;
    static constexpr int LAST_SKIN = 6;

    // Indices into `gameVariables`.
    static constexpr int VARIABLE_LAST_LEVEL = 0;  // the level to resume at, minus 1
    static constexpr int VARIABLE_RATE_GAME = 11;
    static constexpr int VARIABLE_CROSS_PROMOTION_SLOT = 14;
    static constexpr int VARIABLE_GAME_SESSIONS = 15;
    static constexpr int VARIABLE_FREQ_CROSS_PROMOTION = 16;
    static constexpr int VARIABLE_GOOGLE_SIGN_IN = 17;
    static constexpr int VARIABLE_LAST_LEVEL_WON_SELECTED = 22;
    static constexpr int VARIABLE_ENEMIES_EATEN = 27;
    static constexpr int VARIABLE_RATE_COUNTER = 28;
    static constexpr int VARIABLE_SKIN = 29;

    /// Long enough ago for any rotation to be due.
    static Date defaultDate();

    // By level number minus 1.
    std::array<bool, LEVEL_COUNT> levelUnlocked{true};
    std::array<bool, LEVEL_COUNT> doorUnlocked{};  // finished without a death
    std::array<int, LEVEL_COUNT> levelItems{};     // a bit for each collectible ever taken

    std::array<int, VARIABLE_COUNT> gameVariables{};
    /// When the banner rotation last started over.
    Date gameDate1 = defaultDate();

    /// How many collectibles were ever taken in levels 1 to `lastLevel`.
    int itemsTaken(int lastLevel) const;

    friend bool operator==(const GameSlot&, const GameSlot&) = default;
};

}  // namespace morvane
