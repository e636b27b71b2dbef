// The story intro.
#pragma once

#include "game/states/i_state.h"

namespace morvane {

class IntroState : public IState {
public:
    // The values of `choice`.
    static constexpr int CHOICE_FINISHED = 0;
    static constexpr int CHOICE_SKIPPED = 1;

    bool GET_OUT_FLAG = false;
    int choice = CHOICE_FINISHED;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
};

}  // namespace morvane
