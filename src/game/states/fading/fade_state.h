// The fades: a plain panel that covers one screen and then uncovers the next.
#pragma once

#include <string_view>

#include "engine/display/clip.h"
#include "game/states/i_state.h"

namespace morvane {

class FadeState : public IState {
public:
    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;

protected:
    struct Pace {
        double step;     // percent of opacity, in which the steps add up exactly
        int period = 1;  // frames from step to step
        int delay = 0;   // frames before the first period
    };

    struct Style {
        std::string_view panel;
        int overhang;  // device pixels beyond the screen
        Pace out;
        Pace in;
    };

    explicit FadeState(const Style& style) : style(style) {}

private:
    const Style style;
    ClipPtr panel;
    int frames = 0;      // of the running half
    double opacity = 0;  // percent
};

class BlackFadeState : public FadeState {
public:
    BlackFadeState() : FadeState({"BlackPanel", 0, {20, 3}, {20, 2, 1}}) {}
};

class BlueFadeState : public FadeState {
public:
    BlueFadeState() : FadeState({"BluePanel", 2, {16}, {30, 3}}) {}
};

class WhiteFadeState : public FadeState {
public:
    WhiteFadeState() : FadeState({"WhitePanel", 1, {12.5}, {5}}) {}
};

}  // namespace morvane
