#include "game/states/cross_promotion_state.h"

#include "game/game.h"

namespace morvane {

bool CrossPromotionState::IsTimeForCrossPromotion() {
    return false;
}

void CrossPromotionState::enterState(Game& game) {
    game.enterCrossPromotionState();
}

void CrossPromotionState::updateState(Game& game) {
    game.updateCrossPromotionState();
}

void CrossPromotionState::exitState(Game& game) {
    game.exitCrossPromotionState();
}

}  // namespace morvane
