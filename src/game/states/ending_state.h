// The ending.
#pragma once

#include "game/states/i_state.h"

namespace morvane {

class EndingState : public IState {
public:
    bool GET_OUT_FLAG = false;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
};

}  // namespace morvane
