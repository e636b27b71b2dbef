/*
 * Shows one picture between `open` and `close`, calls `tick` on each update, and reports every
 * operation to `Game` last.
 */
#include "game/states/halloween_state.h"

#include "game/game.h"

namespace morvane {

void HalloweenState::enterState(Game& game) {
    open();
    addPicture("HalloweenPanelSprite");
    game.enterHalloweenState();
}

void HalloweenState::updateState(Game& game) {
    tick();
    game.updateHalloweenState();
}

void HalloweenState::exitState(Game& game) {
    close();
    game.exitHalloweenState();
}

}  // namespace morvane
