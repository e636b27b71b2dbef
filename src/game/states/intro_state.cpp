#include "game/states/intro_state.h"

#include "game/game.h"

namespace morvane {

void IntroState::enterState(Game& game) {
    game.enterIntroState();
}

void IntroState::updateState(Game& game) {
    game.updateIntroState();
}

void IntroState::exitState(Game& game) {
    game.exitIntroState();
}

}  // namespace morvane
