// The title screen.
#pragma once

#include <vector>

#include "engine/display/clip.h"
#include "game/game_utils/state_machine_new.h"
#include "game/states/i_state.h"

namespace morvane {

class GameTitlePanel;
class MenuBackground;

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

private:
    void layOut();
    void buildMachine();
    void listen();
    /// Hears a button, but only while the screen is idle.
    void onIdleClick(DisplayObject& button, std::function<void()> handler);
    bool isIn(const char* state) const { return stateMachine.currentState == state; }
    Clip& leaderboardsButton() const { return splashHud->child("leaderboardsButton"); }

    void onTap(const TouchEvent& tap);
    void onKey(int key);
    void startPlay();
    /// Starts the seasonal levels.
    void halloweenEvent();
    void noteSignIn(bool succeeded);

    StateMachineNew stateMachine;
    int normal_counter = 0;  // frames idle
    int counter_2 = 0;       // frames since play was started
    int music_counter = 0;   // frames since the entry
    double sinCounter = 0;

    ClipPtr container;
    std::shared_ptr<MenuBackground> splashBackground;
    std::shared_ptr<GameTitlePanel> splashTitle;
    ClipPtr tapToPlay;
    ClipPtr splashHud;
    ClipPtr gameCenterHudSprite;
    ClipPtr quitPanel;
    std::vector<Subscription> listeners;
};

}  // namespace morvane
