// The drifting backdrop behind the menus and the endings.
#pragma once

#include "engine/display/clip.h"

namespace morvane {

class SplashBackground : public Clip {
public:
    /// Lays itself out for the logical screen.
    SplashBackground();

    void update();

private:
    ClipPtr panel;
};

}  // namespace morvane
