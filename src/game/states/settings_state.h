// The settings and credits.
#pragma once

#include "game/states/i_state.h"

namespace morvane {

class SettingsState : public IState {
public:
    bool readyToGetOut = false;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
};

}  // namespace morvane
