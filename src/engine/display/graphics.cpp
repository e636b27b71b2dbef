/*
 * Records drawing calls as a list of styled paths and keeps a running box around them. Style calls
 * change only the pending style, and the next segment copies it into a new path, so several style
 * changes in a row open just one. The pen carries over between paths.
 */
#include "engine/display/graphics.h"

#include <numbers>

namespace morvane {

void Graphics::clear() {
    drawn.clear();
    style = {};
    styleChanged = true;
    pen = {};
    covered = {};
}

void Graphics::lineStyle(double thickness, Color color, double alpha, Caps caps) {
    style.line = Paint{color, alpha};
    style.thickness = std::max(thickness, 1.0);
    style.caps = caps;
    styleChanged = true;
}

void Graphics::noLine() {
    style.line.reset();
    style.thickness = 0;
    styleChanged = true;
}

void Graphics::beginFill(Color color, double alpha) {
    style.fill = Paint{color, alpha};
    styleChanged = true;
}

void Graphics::endFill() {
    style.fill.reset();
    styleChanged = true;
}

void Graphics::moveTo(Vec2 point) {
    add({Segment::Move, point, point});
}

void Graphics::lineTo(Vec2 point) {
    add({Segment::Line, point, point});
}

void Graphics::curveTo(Vec2 control, Vec2 point) {
    add({Segment::Curve, point, control});
}

void Graphics::drawRect(const Rect& box) {
    moveTo(box.topLeft());
    lineTo({box.right(), box.y});
    lineTo({box.right(), box.bottom()});
    lineTo({box.x, box.bottom()});
    lineTo(box.topLeft());
}

void Graphics::add(const Segment& segment) {
    if (styleChanged) {
        styleChanged = false;
        drawn.push_back(style);
        // A path must start from a known point. After a line to (10, 0) and a style change, a line
        // to (10, 10) is stored as a move to (10, 0) and then the line.
        if (segment.kind != Segment::Move) {
            drawn.back().segments.push_back({Segment::Move, pen, pen});
        }
    }
    drawn.back().segments.push_back(segment);
    if (segment.kind != Segment::Move) {
        const double corner = style.caps == Caps::Square ? std::numbers::sqrt2 : 1;
        // A box without area would be dropped, and with it the sides of a plain rectangle.
        const double reach = std::max(style.thickness / 2 * corner, 0x1p-30);
        // A quadratic curve stays inside the triangle of its ends and control point, so these
        // three bound it, if loosely.
        for (const Vec2 point : {pen, segment.control, segment.to}) {
            covered = covered.united(Rect::around(point, reach, reach));
        }
    }
    pen = segment.to;
}

}  // namespace morvane
