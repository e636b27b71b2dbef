// The choice of a level and of a skin.
#pragma once

#include "game/states/i_state.h"

namespace morvane {

class LevelSelectionState : public IState {
public:
    bool choiceMade = false;
    /// Raised beside `choiceMade` for the way back to the title screen.
    bool getBackFlag = false;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
};

}  // namespace morvane
