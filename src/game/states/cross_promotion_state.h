// The banner for one of the maker's other games.
#pragma once

#include "game/states/i_state.h"

namespace morvane {

class CrossPromotionState : public IState {
public:
    /// Whether this screen comes after the logo.
    static bool IsTimeForCrossPromotion();

    bool readyToGetOut = false;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
};

}  // namespace morvane
