// The opening of the first level: a drop leaves the chimney, and comes down through the roof.
#pragma once

#include "game/levels/events/level_event.h"

namespace morvane {

class GameIntroEvent : public LevelEvent {
public:
    GameIntroEvent(Level& level, const GenericScript& script);

    void update() override;

private:
    enum class Phase { WAIT_TIME, CAMERA_SCROLL, BLOCK_HERO_FLAG };

    void wait();
    void scroll();
    void hold();
    void imposeCamera();

    Phase phase = Phase::WAIT_TIME;
    int counter = 0;  // frames in this phase
    double cameraXPos;
};

}  // namespace morvane
