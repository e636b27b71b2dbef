// The pause button at the top right of a running level.
#pragma once

#include "engine/display/clip.h"

namespace morvane {

class SoundHud {
public:
    /// Also lifts the pause, so that every level starts running.
    SoundHud();
    ~SoundHud() { deleteSoundHud(); }

    void showPause();
    void enablePause() { canPause = true; }
    void disablePause() { canPause = false; }
    void deleteSoundHud();

private:
    ClipPtr container;
    ClipPtr hudSprite;
    Subscription pauseClick;
    bool canPause = false;
};

}  // namespace morvane
