// Passes earned achievements on to the games service, which alone remembers them.
#pragma once

#include <array>
#include <string_view>

namespace morvane {

class AchievementsManager {
public:
    AchievementsManager() = delete;

    struct Achievement {
        std::string_view key;  // the game's name for it
        std::string_view id;   // as registered with the service
    };

    static constexpr std::array<Achievement, 10> ACHIEVEMENTS{{
        {"morvane2_1", "first_level"},
        {"morvane2_2", "disks_15"},
        {"morvane2_3", "disks_30"},
        {"morvane2_4", "disks_45"},
        {"morvane2_5", "new_look"},
        {"morvane2_6", "eaten_100"},
        {"morvane2_7", "secret_place"},
        {"morvane2_8", "no_disks"},
        {"morvane2_9", "all_disks"},
        {"morvane2_10", "all_perfect"},
    }};

    /// An unknown key does nothing.
    static void SubmitAchievement(std::string_view key);
};

}  // namespace morvane
