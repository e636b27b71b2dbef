// The game's logo on the title screen, which jumps when play starts.
#pragma once

#include "engine/display/clip.h"
#include "game/game_utils/ease_clock.h"

namespace morvane {

class GameTitlePanel : public Clip {
public:
    GameTitlePanel();

    void update();
    /// Lights the logo up and lifts it, to bounce back onto its place.
    void playAnimation();
    void destroy();

private:
    enum class Motion { Resting, Bouncing };

    ClipPtr titleSprite;
    Motion PROGRESSION = Motion::Resting;
    EaseClock bounce;
};

}  // namespace morvane
