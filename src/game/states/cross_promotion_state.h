// The banner for one of the maker's other games.
#pragma once

#include <vector>

#include "engine/display/clip.h"
#include "game/states/i_state.h"

namespace morvane {

class SplashBackground;

class CrossPromotionState : public IState {
public:
    /// Whether this screen comes after the logo. Once the picture is there, it decides only once.
    static bool IsTimeForCrossPromotion();
    /// The decision is still to be made in this run.
    static inline bool checkCrossPromotion = true;

    bool readyToGetOut = false;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;

private:
    void gotoLink();
    void closeBanner();
    /// False if the player has acted already.
    bool leave(std::string_view sound);

    ClipPtr container;
    std::shared_ptr<SplashBackground> background;
    std::vector<Subscription> listeners;
    bool acted = false;
};

}  // namespace morvane
