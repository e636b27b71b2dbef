// The story intro: the plant from outside, its machines running down, and a slime woken below.
#pragma once

#include "engine/display/clip.h"
#include "game/game_utils/ease_clock.h"
#include "game/states/i_state.h"
#include "game/states/tap_to_skip.h"

namespace morvane {

class IntroState : public IState {
public:
    // The values of `choice`.
    static constexpr int CHOICE_FINISHED = 0;
    static constexpr int CHOICE_SKIPPED = 1;

    bool GET_OUT_FLAG = false;
    int choice = CHOICE_FINISHED;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;

private:
    enum class Phase { Outside, ZoomIn, Machines, Darkness, Asleep, Drenched, Awake, Over };
    /// The steps of the letters that float up from the sleeper.
    enum class Snore { Start, FadeOut, Pause, FadeIn, Rise };

    ClipPtr addScene(std::string_view symbol);
    void begin(Phase phase);
    void runPhase();
    void showOutside();
    void zoomIn();
    void runMachinesDown();
    void darken();
    void sleep();
    void drench();
    void lookAround();
    void snore();
    void floatLetters();

    ClipPtr container;
    ClipPtr outside;
    ClipPtr hall;
    ClipPtr darkness;
    ClipPtr cellar;
    TapToSkip skip;
    Subscription keyListener;

    Phase PROGRESSION = Phase::Outside;
    int phaseFrame = 0;  // from 1
    Snore SUB_PROGRESSION_1 = Snore::Start;
    int snoreFrame = 0;  // of a step that is timed in frames
    double sway = 0;     // radians
    EaseClock clock;
};

}  // namespace morvane
