#include "game/states/settings_state.h"

#include "game/game.h"

namespace morvane {

void SettingsState::enterState(Game& game) {
    game.enterSettingsState();
}

void SettingsState::updateState(Game& game) {
    game.updateSettingsState();
}

void SettingsState::exitState(Game& game) {
    game.exitSettingsState();
}

}  // namespace morvane
