#include "game/levels/decorations/decorations_manager.h"

#include "game/levels/building_table.h"

namespace morvane {
namespace {

const BuildingTable<LevelDecoration> KINDS = {};

}  // namespace

DecorationsManager::DecorationsManager(const ScriptList& scripts, Level& level) {
    buildAll(KINDS, scripts, level, levelDecorations);
}

void DecorationsManager::update() {
    for (const auto& decoration : levelDecorations) {
        decoration->update();
    }
}

void DecorationsManager::updateScreenPositions(const Rect& camera) {
    for (const auto& decoration : levelDecorations) {
        decoration->updateScreenPosition(camera);
    }
}

void DecorationsManager::stopAllSprites() {
    for (const auto& decoration : levelDecorations) {
        decoration->stopSprite();
    }
}

void DecorationsManager::playAllSprites() {
    for (const auto& decoration : levelDecorations) {
        decoration->playSprite();
    }
}

}  // namespace morvane
