/*
 * Computes eased values from the share t / d of the time gone by, so `d` must not be 0.
 */
#include "game/game_utils/easings.h"

#include "engine/math/scalar.h"

namespace morvane {

double Easings::easeInSine(double t, double b, double c, double d) {
    return -c * std::cos(t / d * PI / 2) + c + b;
}

double Easings::easeOutSine(double t, double b, double c, double d) {
    return c * std::sin(t / d * PI / 2) + b;
}

double Easings::easeInBack(double t, double b, double c, double d, double s) {
    const double u = t / d;
    // Negative until u passes s / (s + 1), about 0.63 for the default `s`.
    return c * u * u * ((s + 1) * u - s) + b;
}

double Easings::easeOutBounce(double t, double b, double c, double d) {
    const double u = t / d;
    const auto arc = [&](double apexTime, double apex) {
        const double fromApex = u - apexTime / 2.75;
        return c * (7.5625 * fromApex * fromApex + apex) + b;
    };
    // Each arc ends on b + c: at u = 2 / 2.75 the second gives 0.5 * 0.5 + 0.75 = 1.
    if (u < 1 / 2.75) {
        return arc(0, 0);
    }
    if (u < 2 / 2.75) {
        return arc(1.5, 0.75);
    }
    return u < 2.5 / 2.75 ? arc(2.25, 0.9375) : arc(2.625, 0.984375);
}

}  // namespace morvane
