// The title screen's backdrop: a hall with two flickering lamps, and the slime hopping in it.
#pragma once

#include "engine/display/clip.h"

namespace morvane {

class MenuBackground : public Clip {
public:
    MenuBackground();

    void update();
    /// For a backdrop that has been moved to the left: keeps the slime near the right edge.
    void setSmallScreen();

private:
    void hop();
    void placeSlime();

    ClipPtr panel;
    ClipPtr shadow;
    ClipPtr slime;
    // Where the slime rests.
    int slime_xPos = 0;
    int slime_yPos = 0;
    int RAND_COUNTER_1 = 0;    // frames of rest left
    double sin_counter_1 = 0;  // rad; a hop takes half a turn
};

}  // namespace morvane
