// An affine transform: (x, y) goes to (a x + c y + tx, b x + d y + ty).
#pragma once

#include <cmath>

#include "engine/math/rect.h"

namespace morvane {

struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

    /// Clockwise on screen. Quarter turns come out exact, so that turned art keeps its pixels.
    static Matrix turning(double degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The smallest upright box around the transformed one.
    Rect apply(const Rect& box) const {
        const Vec2 corner = apply(box.topLeft());
        const Vec2 across{a * box.width, b * box.width};
        const Vec2 down{c * box.height, d * box.height};
        return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
                corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0),
                std::abs(across.x) + std::abs(down.x), std::abs(across.y) + std::abs(down.y)};
    }

    bool isInvertible() const { return std::isnormal(a * d - b * c) && std::isfinite(tx + ty); }
    Matrix inverted() const;

    /// `inner` first, then `outer`.
    friend Matrix operator*(const Matrix& outer, const Matrix& inner) {
        const Vec2 origin = outer.apply(Vec2{inner.tx, inner.ty});
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                origin.x,
                origin.y};
    }
};

}  // namespace morvane
