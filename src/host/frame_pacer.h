// Says when each frame is due: at a steady rate, with no drift and no burst after a stall.
#pragma once

#include <algorithm>
#include <chrono>

namespace morvane {

class FramePacer {
public:
    using Time = std::chrono::steady_clock::time_point;

    static constexpr std::chrono::nanoseconds FRAME_TIME{1'000'000'000 / 30};

    explicit FramePacer(Time start) : due(start) {}

    /// When the next frame is due, given that the last one ended at `now`.
    Time next(Time now) {
        due = std::max(due + FRAME_TIME, now);
        return due;
    }

private:
    Time due;
};

}  // namespace morvane
