/*
 * Lays a symbol's fill down first, then the picture for the frame over it. Without a slice the cel
 * is drawn once at its own size. With one, the clip's scale is undone and the cel is cut into
 * three rows of three parts, each tiled over its share of the scaled area, so that a stretch adds
 * repeats.
 */
#include "engine/render/symbol_painting.h"

#include <array>

#include "engine/assets/symbol.h"
#include "engine/render/painter.h"

namespace morvane {
namespace {

/// One of the three bands into which a slice cuts each axis.
struct Band {
    int from;  // in the cel
    int length;
    double at;  // in the clip
    double extent;
};

// The outer bands take their length first and the middle gets the rest, so the extents add up to
// `extent`. With margins of 10 and 10, an extent of 50 gives 10, 30, 10, and one of 15 gives 10,
// 0, 5.
std::array<Band, 3> bands(int celLength, int before, int after, double start, double extent) {
    const double first = std::min<double>(before, extent);
    const double last = std::min<double>(after, extent - first);
    return {{{0, before, start, first},
             {before, celLength - before - after, start + first, extent - first - last},
             {celLength - after, after, start + extent - last, last}}};
}

void paintSliced(Painter& painter, Surface& cel, const Symbol::Slice& slice, const Rect& area) {
    for (const Band& row : bands(cel.height(), slice.top, slice.bottom, area.y, area.height)) {
        for (const Band& column : bands(cel.width(), slice.left, slice.right, area.x, area.width)) {
            const Rect part{column.at, row.at, column.extent, row.extent};
            // With no margins the middle part is the entire cel over the entire area, which
            // paintSymbol has already found visible, so it needs no cut and no second test.
            if (column.length == cel.width() && row.length == cel.height()) {
                painter.drawTiled(cel, part);
            } else if (column.length > 0 && row.length > 0 && painter.canSee(part)) {
                painter.drawTiled(Surface(cel, column.from, row.from, column.length, row.length),
                                  part);
            }
        }
    }
}

}  // namespace

void paintSymbol(Painter& painter, const Symbol& symbol, int frame, Vec2 stretch) {
    if (symbol.fill) {
        painter.fillRect(symbol.area, *symbol.fill);
    }
    const int number = symbol.celAt(frame);
    if (number == 0) {
        return;
    }
    const Picture& picture = *symbol.picture;
    if (!symbol.slice) {
        const Vec2 at = symbol.celCorner;
        if (painter.canSee({at.x, at.y, static_cast<double>(picture.celWidth()),
                            static_cast<double>(picture.celHeight())})) {
            painter.drawImage(picture.cel(number), at);
        }
    } else if (painter.canSee(symbol.area)) {
        // Only the size is undone: a stretch of -2 counts as 2, so a mirrored clip stays mirrored.
        const Matrix scaling = Matrix::scaling(std::abs(stretch.x), std::abs(stretch.y));
        const Painter::Space unstretched(painter, scaling.inverted());
        Rect area = scaling.apply(symbol.area);
        area.width = std::round(area.width);
        area.height = std::round(area.height);
        paintSliced(painter, picture.cel(number), *symbol.slice, area);
    }
}

}  // namespace morvane
