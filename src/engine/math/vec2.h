// A point or direction in the plane, y pointing down.
#pragma once

#include <cmath>

namespace morvane {

struct Vec2 {
    double x = 0;
    double y = 0;

    // Vec2{3, 4} gives sqrt(9 + 16) = 5.
    double length() const { return std::sqrt(x * x + y * y); }

    // The compound forms go through the binary operators, so each calculation is written once.
    Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    Vec2& operator*=(double factor) { return *this = *this * factor; }
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, double factor) { return {a.x * factor, a.y * factor}; }
    // A zero divisor is not caught: the parts become infinite or NaN.
    friend constexpr Vec2 operator/(Vec2 a, double by) { return {a.x / by, a.y / by}; }
    // Compares exactly, without tolerance; a vector that holds NaN does not even equal itself.
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

inline double distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

}  // namespace morvane
