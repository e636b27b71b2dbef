// The clock of an eased move, with the arguments of its easing equation.
#pragma once

#include <algorithm>

namespace morvane {

struct EaseClock {
    static constexpr double FRAME_TIME = 1.0 / 30;  // s

    double t = 0;  // s gone by
    double b = 0;  // start value
    double c = 0;  // change
    double d = 0;  // duration, s

    /// One frame on; it is held at the end.
    void advance() { t = std::min(t + FRAME_TIME, d); }
    bool isOver() const { return t >= d; }
};

}  // namespace morvane
