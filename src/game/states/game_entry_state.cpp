/*
 * Passes each of the three operations straight to `Game` and keeps no state or display of its own.
 */
#include "game/states/game_entry_state.h"

#include "game/game.h"

namespace morvane {

void GameEntryState::enterState(Game& game) {
    game.enterGameEntryState();
}

void GameEntryState::updateState(Game& game) {
    game.updateGameEntryState();
}

void GameEntryState::exitState(Game& game) {
    game.exitGameEntryState();
}

}  // namespace morvane
