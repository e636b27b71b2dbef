// Builds a level's enemies, runs them, and brings back those eaten since the last checkpoint.
#pragma once

#include <memory>
#include <vector>

#include "game/entities/enemies/enemy.h"
#include "game/levels/generic_script.h"

namespace morvane {

class EnemiesManager {
public:
    EnemiesManager(const ScriptList& records, Level& level);

    /// One slot for each record, null while its creature is gone.
    std::vector<std::unique_ptr<Enemy>> enemies;

    void update();
    void updateScreenPositions(const Rect& camera);
    /// Whatever has been eaten by now stays eaten.
    void burnScripts();
    void resetEnemies();
    void deleteEnemies();

private:
    std::unique_ptr<Enemy> getEnemy(const GenericScript& record) const;

    ScriptList enemiesScript;
    Level& level;
};

}  // namespace morvane
