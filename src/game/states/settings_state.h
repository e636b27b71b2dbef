// The settings and credits.
#pragma once

#include "engine/display/clip.h"
#include "game/states/i_state.h"

namespace morvane {

class SoundHudPanel;
class SplashBackground;

class SettingsState : public IState {
public:
    bool readyToGetOut = false;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;

private:
    enum class Pulse { FadeIn, FadeOut };

    void leave();
    void pulseNames();

    ClipPtr container;
    std::shared_ptr<SplashBackground> menuBackgroundPanel;
    ClipPtr creditsBackground;
    std::shared_ptr<SoundHudPanel> soundHudPanel;
    Subscription backClick;
    Subscription keyListener;

    Pulse PROGRESSION = Pulse::FadeIn;
    int counter_1 = 0;  // frames in this phase
    int counter_2 = 0;  // frames since the last step of the fade
    double sinCounter = 0;
};

}  // namespace morvane
