/*
 * Turns a list of points into pen strokes that pass through each of them. Repeated neighbours are
 * dropped first, then each point with a neighbour on both sides gets a pair of handles in line
 * with each other, which lets the curve run through it without a kink. Pieces between two such
 * points become cubic curves made of short lines, or one line where the points are in line. The
 * end pieces of an open list have a handle at one end only.
 */
#include "game/cubic_bezier.h"

#include <algorithm>
#include <vector>

#include "engine/display/graphics.h"
#include "engine/math/scalar.h"

namespace morvane {
namespace {

constexpr int LINES_PER_PIECE = 100;
// Keeps the divisions by the lengths of the arms finite when points nearly coincide.
constexpr double MIN_DISTANCE = 0.001;  // px

struct Handles {
    Vec2 incoming;
    Vec2 outgoing;
};

double direction(Vec2 along) {
    return std::atan2(along.y, along.x);
}

Handles handlesOf(Vec2 before, Vec2 point, Vec2 after, double z, double angleFactor) {
    const double a = std::max(distance(before, point), MIN_DISTANCE);
    const double b = std::max(distance(point, after), MIN_DISTANCE);
    const double c = std::max(distance(before, after), MIN_DISTANCE);
    // The law of cosines gives the angle between the arms: PI when the path runs straight on, 0
    // when it doubles back. The clamp keeps rounding from pushing the cosine out of the range of
    // acos.
    const double corner = std::acos(std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0));

    // With both arms equally long, their sum halves the corner; the handles lie across it.
    const double arm = std::min(a, b);
    const Vec2 u = (before - point) * (arm / a);
    const Vec2 w = (after - point) * (arm / b);
    Vec2 outward = -(u + w);
    if (outward == Vec2{}) {
        outward = {w.x, -w.y};
    }
    // Three points on one horizontal or vertical line get handles along that line, even where the
    // path turns back on itself.
    if (u.y == 0 && w.y == 0) {
        outward = {0, 1};
    } else if (u.x == 0 && w.x == 0) {
        outward = {1, 0};
    }

    // Sharper corners shorten the handles. With an arm of 40, `z` 0.5 and `angleFactor` 0.75, a
    // straight run gives 20 and a right angle 40 * 0.5 * 0.625 = 12.5.
    const double reach = arm * z * (1 - angleFactor + angleFactor * corner / PI);
    const double angle = direction(outward) + PI / 2;
    const Vec2 handle = Vec2{std::cos(angle), std::sin(angle)} * reach;
    const Vec2 first = point - handle;
    const Vec2 second = point + handle;
    // The handle nearer to the next point is the outgoing one; swapped, the curve would loop at
    // the point.
    return distance(second, after) > distance(first, after) ? Handles{second, first}
                                                            : Handles{first, second};
}

/// Whether the piece from point `i` to the next is in line with one of its neighbours.
bool isStraight(const std::vector<Vec2>& points, std::size_t i) {
    const auto heading = [&](std::size_t from) {
        return direction(points[from + 1] - points[from]);
    };
    // The bounds keep both neighbours inside the list, so the first and last pieces have just one
    // to compare with.
    return (i > 0 && heading(i - 1) == heading(i)) ||
           (i + 2 < points.size() && heading(i + 1) == heading(i));
}

// The pen must already be at `start`, as the first line leads to t = 0.01. The last has t = 1 and
// ends on `end`.
void drawCubic(Graphics& target, Vec2 start, Vec2 control1, Vec2 control2, Vec2 end) {
    for (int line = 1; line <= LINES_PER_PIECE; ++line) {
        const double t = static_cast<double>(line) / LINES_PER_PIECE;
        const double s = 1 - t;
        target.lineTo(start * (s * s * s) + control1 * (3 * s * s * t) +
                      control2 * (3 * s * t * t) + end * (t * t * t));
    }
}

}  // namespace

void CubicBezier::curveThroughPoints(Graphics& target, std::span<const Vec2> given, double z,
                                     double angleFactor, bool moveTo) {
    std::vector<Vec2> points;
    std::ranges::unique_copy(given, std::back_inserter(points));
    z = z <= 0 ? 0.5 : std::min(z, 1.0);
    angleFactor = std::clamp(angleFactor, 0.0, 1.0);

    const std::size_t count = points.size();
    if (count == 2) {
        target.moveTo(points[0]);
        target.lineTo(points[1]);
    }
    if (count < 3) {
        return;
    }

    const bool closed = points.front() == points.back();
    // In a loop the first and last entries are one point, and both get handles from the neighbours
    // across the seam: for A, B, C, A these are C and B. In an open list the end points get none.
    const std::size_t first = closed ? 0 : 1;
    const std::size_t last = closed ? count - 1 : count - 2;
    std::vector<Handles> handles(count);
    for (std::size_t i = first; i <= last; ++i) {
        const Vec2 before = points[i == 0 ? count - 2 : i - 1];
        const Vec2 after = points[i == count - 1 ? 1 : i + 1];
        handles[i] = handlesOf(before, points[i], after, z, angleFactor);
    }

    if (moveTo) {
        target.moveTo(points[0]);
    } else {
        target.lineTo(points[0]);
    }
    if (!closed) {
        target.curveTo(handles[1].incoming, points[1]);
    }
    for (std::size_t i = first; i < last; ++i) {
        if (isStraight(points, i)) {
            target.lineTo(points[i + 1]);
        } else {
            drawCubic(target, points[i], handles[i].outgoing, handles[i + 1].incoming,
                      points[i + 1]);
        }
    }
    if (!closed) {
        target.curveTo(handles[last].outgoing, points.back());
    }
}

}  // namespace morvane
