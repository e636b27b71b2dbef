#include "game/states/level_selection_state.h"

#include "game/game.h"

namespace morvane {

void LevelSelectionState::enterState(Game& game) {
    game.enterLevelSelectionState();
}

void LevelSelectionState::updateState(Game& game) {
    game.updateLevelSelectionState();
}

void LevelSelectionState::exitState(Game& game) {
    game.exitLevelSelectionState();
}

}  // namespace morvane
