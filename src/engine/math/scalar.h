// Angles, and the two ways in which the game makes a number whole.
#pragma once

#include <algorithm>
#include <cmath>

namespace morvane {

constexpr double PI = 3.14159265358979323846;

constexpr double toDegrees(double radians) {
    return radians * 180 / PI;
}

constexpr double toRadians(double degrees) {
    return degrees * PI / 180;
}

/// Cuts toward zero. Unlike a cast it is defined for every value: it saturates, and NaN gives 0.
inline int whole(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

/// The nearest whole number, halves going up.
inline int nearest(double value) {
    return whole(std::floor(value + 0.5));
}

}  // namespace morvane
