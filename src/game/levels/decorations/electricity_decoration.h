// A short circuit: bursts of harmless sparks, with pauses between them.
#pragma once

#include "game/levels/decorations/level_decoration.h"

namespace morvane {

class ElectricityDecoration : public LevelDecoration {
public:
    ElectricityDecoration(Level& level, const GenericScript& script);

    void update() override;

private:
    void startCycle();

    int counter;           // frames to the next spark
    int counter2 = 0;      // sparks of this burst so far
    int pauseCounter = 0;  // frames
    bool pauseTime = false;
};

}  // namespace morvane
