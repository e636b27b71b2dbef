/*
 * Creates a level's decorations from their records and passes each call of the level on to all of
 * them in list order. That order shows on the screen, since some kinds bring themselves to the
 * front in updateScreenPosition() and a later one then covers an earlier one.
 */
#include "game/levels/decorations/decorations_manager.h"

#include "game/levels/building_table.h"
#include "game/levels/decorations/crow_decoration.h"
#include "game/levels/decorations/dome_decoration.h"
#include "game/levels/decorations/electricity_decoration.h"
#include "game/levels/decorations/light_decorations.h"

namespace morvane {
namespace {

// The keys are the kind numbers in the map records, so renumbering them changes what existing maps
// build.
const BuildingTable<LevelDecoration> KINDS = {
    {1, build<NeonDecoration>}, {2, build<ElectricityDecoration>}, {3, build<DomeDecoration>},
    {4, build<CrowDecoration>}, {5, build<PinkGlowDecoration>},
};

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

// Kinds that do not override stopSprite() are left running, as the base version does nothing.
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
