#include "game/states/halloween_state.h"

#include "game/game.h"

namespace morvane {

void HalloweenState::enterState(Game& game) {
    game.enterHalloweenState();
}

void HalloweenState::updateState(Game& game) {
    game.updateHalloweenState();
}

void HalloweenState::exitState(Game& game) {
    game.exitHalloweenState();
}

}  // namespace morvane
