/*
 * Finds the key in the table and unlocks its id with the games service, if that supports
 * achievements. Repeated calls are passed on again.
 */
#include "game/game_utils/achievements_manager.h"

#include <algorithm>

#include "game/utils.h"

namespace morvane {

void AchievementsManager::SubmitAchievement(std::string_view key) {
    const auto achievement = std::ranges::find(ACHIEVEMENTS, key, &Achievement::key);
    GamesService& games = Utils::platform->games;
    if (achievement != ACHIEVEMENTS.end() && games.supportsAchievements()) {
        games.unlockAchievement(std::string(achievement->id));
    }
}

}  // namespace morvane
