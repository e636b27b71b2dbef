// Easing equations: the value at time `t` of a change by `c` from `b` that lasts for `d`.
#pragma once

namespace morvane {

class Easings {
public:
    Easings() = delete;

    static double easeInSine(double t, double b, double c, double d);
    static double easeOutSine(double t, double b, double c, double d);
    /// Swings back first, the further the larger `s` is.
    static double easeInBack(double t, double b, double c, double d, double s = 1.70158);
    static double easeOutBounce(double t, double b, double c, double d);
};

}  // namespace morvane
