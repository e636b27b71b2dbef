// The one switch for music and sound effects, shown in the pause and in the settings.
#pragma once

#include "engine/display/clip.h"

namespace morvane {

class Level;

class SoundHudPanel : public Clip {
public:
    /// Switching on restarts the music of `level`, or the menu music if there is none.
    explicit SoundHudPanel(Level* level = nullptr);

    void destroy();

private:
    void switchSound(bool on);
    void showSwitch();

    Level* level;
    ClipPtr splashSound;
    Subscription onButtonClick;
    Subscription offButtonClick;
};

}  // namespace morvane
