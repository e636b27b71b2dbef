// The first screen, which shows nothing and gives way to the logo.
#pragma once

#include "game/states/i_state.h"

namespace morvane {

class GameEntryState : public IState {
public:
    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
};

}  // namespace morvane
