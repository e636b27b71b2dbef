// The base of the cut-scenes that play inside a level.
#pragma once

#include "game/levels/generic_script.h"

namespace morvane {

class Level;

/// What an event has made goes with it, while the physics world still exists.
class LevelEvent {
public:
    explicit LevelEvent(Level& level) : level(level) {}
    LevelEvent(const LevelEvent&) = delete;
    LevelEvent& operator=(const LevelEvent&) = delete;
    virtual ~LevelEvent() = default;

    /// After the camera's move, which it may overrule.
    virtual void update() = 0;

    /// The event has ended.
    bool destroy = false;

protected:
    Level& level;
};

}  // namespace morvane
