// The title screen.
#pragma once

#include "game/states/i_state.h"

namespace morvane {

class SplashState : public IState {
public:
    // The values of `choice`.
    static constexpr int CHOICE_PLAY = 0;
    static constexpr int CHOICE_INTRO = 1;
    static constexpr int CHOICE_SETTINGS = 2;
    static constexpr int CHOICE_HALLOWEEN = 8;

    bool GET_OUT_FLAG = false;
    int choice = CHOICE_PLAY;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
};

}  // namespace morvane
