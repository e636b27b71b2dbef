/*
 * Keeps the enemies of a level in slots that match their records one to one. An enemy that dies
 * empties its slot but leaves its record, from which resetEnemies can build it anew until
 * burnScripts drops the record.
 */
#include "game/entities/enemies/enemies_manager.h"

#include "game/entities/enemies/beetle_enemy.h"
#include "game/entities/enemies/patrolling_enemy.h"
#include "game/levels/building_table.h"

namespace morvane {
namespace {

/// By the record's type.
const BuildingTable<Enemy> BUILDERS = {
    {0, build<WaspEnemy>},
    {1, build<BeetleEnemy>},
    {2, build<FishEnemy>},
};

}  // namespace

EnemiesManager::EnemiesManager(const ScriptList& records, Level& level)
    : enemies(records.size()), enemiesScript(records), level(level) {
    resetEnemies();
}

// A type without a builder gives null, and its slot stays empty.
std::unique_ptr<Enemy> EnemiesManager::getEnemy(const GenericScript& record) const {
    const auto builder = BUILDERS.find(record.type);
    return builder == BUILDERS.end() ? nullptr : builder->second(level, record);
}

void EnemiesManager::update() {
    for (auto& enemy : enemies) {
        if (!enemy) {
            continue;
        }
        enemy->update();
        if (enemy->destroy) {
            enemy->deleteEnemy();
            enemy.reset();
        }
    }
}

void EnemiesManager::updateScreenPositions(const Rect& camera) {
    for (const auto& enemy : enemies) {
        if (enemy) {
            enemy->updateScreenPosition(camera);
        }
    }
}

// Makes the losses so far final: a slot that is empty now is not filled again by resetEnemies.
void EnemiesManager::burnScripts() {
    for (std::size_t slot = 0; slot < enemies.size(); ++slot) {
        if (!enemies[slot]) {
            enemiesScript[slot].reset();
        }
    }
}

void EnemiesManager::resetEnemies() {
    for (std::size_t slot = 0; slot < enemies.size(); ++slot) {
        // Living enemies are left as they are, with their current position and state.
        if (!enemies[slot] && enemiesScript[slot]) {
            enemies[slot] = getEnemy(*enemiesScript[slot]);
        }
    }
}

// The records stay, so a later resetEnemies brings these enemies back.
void EnemiesManager::deleteEnemies() {
    for (auto& enemy : enemies) {
        if (enemy) {
            enemy->deleteEnemy();
            enemy.reset();
        }
    }
}

}  // namespace morvane
