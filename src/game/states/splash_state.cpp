#include "game/states/splash_state.h"

#include "game/game.h"

namespace morvane {

void SplashState::enterState(Game& game) {
    game.enterSplashState();
}

void SplashState::updateState(Game& game) {
    game.updateSplashState();
}

void SplashState::exitState(Game& game) {
    game.exitSplashState();
}

}  // namespace morvane
