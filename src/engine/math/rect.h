// An axis-aligned box.
#pragma once

#include <algorithm>

#include "engine/math/vec2.h"

namespace morvane {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static Rect around(Vec2 center, double halfWidth, double halfHeight) {
        return {center.x - halfWidth, center.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
    }

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Vec2 topLeft() const { return {x, y}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return !(width > 0 && height > 0); }

    /// The left and top edges are inside, the right and bottom edges are not.
    bool contains(Vec2 point) const {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }

    /// Boxes that only share an edge do not intersect.
    bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }

    Rect intersection(const Rect& other) const {
        const double left = std::max(x, other.x);
        const double top = std::max(y, other.y);
        return {left, top, std::min(right(), other.right()) - left,
                std::min(bottom(), other.bottom()) - top};
    }

    /// The smallest box that holds both; an empty box adds nothing.
    Rect united(const Rect& other) const {
        if (isEmpty() || other.isEmpty()) {
            return isEmpty() ? other : *this;
        }
        const double left = std::min(x, other.x);
        const double top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left,
                std::max(bottom(), other.bottom()) - top};
    }

    Rect grown(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace morvane
