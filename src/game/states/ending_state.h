// The ending: the better the player's record, the happier the slime's escape.
#pragma once

#include "game/states/picture_state.h"

namespace morvane {

class EndingState : public PictureState {
public:
    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;

private:
    /// The best ending is `Launch` and then `Farewell`.
    enum class Ending { Ordinary, AllItems, Launch, Farewell, Seasonal };

    /// Picks the ending that the record has earned, and submits its achievement.
    static Ending judgeRecord();
    void showEnding();
    void updateLaunch(int update);
    void updateFarewell(int update);

    Ending ending_type = Ending::Ordinary;
    ClipPtr endingPanel;
    ClipPtr halloweenEnding;
};

}  // namespace morvane
