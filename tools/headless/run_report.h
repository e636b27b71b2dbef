// Plays a recorded run of a level and says how it went.
#pragma once

#include <vector>

#include "headless/driver.h"

namespace morvane {

/// 1 to 20 and 100 to 103.
std::vector<int> allLevels();

/// The keys of each frame of a level's recorded run, from the source tree.
std::vector<Keys> recordingOf(int level);

struct RunReport {
    struct Frame {
        Vec2 hero;
        bool inCutScene = false;
        /// The slime's middle is at least 16 px inside the screen.
        bool onScreen = false;
    };

    std::vector<Frame> frames;
    /// The frames, from 1, in which each checkpoint after the start was touched.
    std::vector<int> checkpoints;
    bool won = false;
    bool died = false;
    int items = 0;
    /// Frames outside cut-scenes, and those of them with no key held.
    int playedFrames = 0;
    int idleFrames = 0;
    /// The fewest frames for which a set of keys was held.
    int shortestHold = 0;
    /// Of the played frames.
    double shareOnScreen = 0;

    /// What keeps the run from being a proof of its level, one sentence each.
    std::vector<std::string> faults(bool sewerLevel) const;
};

/// `driver` must be at the start of a level. The run ends early with a win or a death.
RunReport playRun(Driver& driver, const std::vector<Keys>& keysByFrame);

bool isInCutScene(const Hero& hero);

}  // namespace morvane
