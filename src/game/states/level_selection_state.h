// The choice of a level and of a skin.
#pragma once

#include <vector>

#include "engine/display/clip.h"
#include "game/states/i_state.h"

namespace morvane {

class SplashBackground;

class LevelSelectionState : public IState {
public:
    bool choiceMade = false;
    /// Raised beside `choiceMade` for the way back to the title screen.
    bool getBackFlag = false;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;

private:
    void listen();
    void refresh();
    void turnPage(int step);
    void play();
    void goBack();
    void chooseSkin(int skin, const Clip& button);

    ClipPtr container;
    std::shared_ptr<SplashBackground> menuBackgroundPanel;
    ClipPtr levelSelectionBackground;
    std::vector<Subscription> listeners;

    int currentLevel = 1;  // the level on show
    double sinCounter = 0;
};

}  // namespace morvane
