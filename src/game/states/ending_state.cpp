#include "game/states/ending_state.h"

#include "game/game.h"

namespace morvane {

void EndingState::enterState(Game& game) {
    game.enterEndingState();
}

void EndingState::updateState(Game& game) {
    game.updateEndingState();
}

void EndingState::exitState(Game& game) {
    game.exitEndingState();
}

}  // namespace morvane
