// The maker's logo. Alone among the screens it is laid out in device pixels.
#pragma once

#include "engine/display/clip.h"
#include "game/states/i_state.h"
#include "game/states/tap_to_skip.h"

namespace morvane {

class LogoState : public IState {
public:
    bool GET_OUT_FLAG = false;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;

private:
    ClipPtr addLogoClip(std::string_view symbol);
    void fadeInShadow();
    void raiseLogo();

    ClipPtr container;
    ClipPtr shadow;
    ClipPtr logo;
    TapToSkip skip;
    Subscription keyListener;

    double scale = 1;
    int fadeCounter = -5;  // updates since the last step of a fade; the first one waits longer
    int riseCounter = 0;
};

}  // namespace morvane
