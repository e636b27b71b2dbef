// A smooth curve through a list of points.
#pragma once

#include <span>

#include "engine/math/vec2.h"

namespace morvane {

class Graphics;

class CubicBezier {
public:
    CubicBezier() = delete;

    /// Draws in the target's current style. A list that ends on its first point gives a loop.
    /// `z` (up to 1) is how far the curve swings out, and `angleFactor` (0 to 1) how much less it
    /// does so at sharp corners. Without `moveTo`, a line leads from the pen to the first point.
    static void curveThroughPoints(Graphics& target, std::span<const Vec2> points, double z = 0.5,
                                   double angleFactor = 0.75, bool moveTo = true);
};

}  // namespace morvane
