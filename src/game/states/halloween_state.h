// The seasonal notice: tells a new player when the seasonal levels will open.
#pragma once

#include "game/states/picture_state.h"

namespace morvane {

class HalloweenState : public PictureState {
public:
    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
};

}  // namespace morvane
