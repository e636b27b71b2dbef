#include "game/states/logo_state.h"

#include "game/game.h"

namespace morvane {

void LogoState::enterState(Game& game) {
    game.enterLogoState();
}

void LogoState::updateState(Game& game) {
    game.updateLogoState();
}

void LogoState::exitState(Game& game) {
    game.exitLogoState();
}

}  // namespace morvane
