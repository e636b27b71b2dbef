/*
 * Draws display objects through one Cairo context. `draw` folds an object's matrix, alpha and
 * blend mode into `state`, skips it if nothing would show, and lets it paint itself; the image,
 * rectangle and graphics methods then read `state` and set Cairo up from it. Masked and glowing
 * objects are first captured as patterns by a `Layer`, then composited. Culling looks only at
 * `state.clip`, so that and Cairo's own clip must change together, as `Layer` sees to.
 */
#include "engine/render/painter.h"

#include <cairo.h>

#include "engine/render/hard_light.h"
#include "engine/render/surface.h"

namespace morvane {
namespace {

// A scale and its inverse do not cancel exactly; this much is taken as no difference.
constexpr double ROUNDING_ERROR = 1e-6;
// Anything thinner, in surface pixels, is not drawn: its inverse scale would overflow in Cairo.
constexpr double THINNEST = 0.05;

// Outlines, shadows and glows reach a little beyond an object's bounds.
constexpr double OVERDRAW = 2;  // px
// Objects that an object may hold and still be skipped whole when it lies off the surface.
constexpr int CULLING_BUDGET = 16;

using Pattern = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

Pattern own(cairo_pattern_t* pattern) {
    return {pattern, cairo_pattern_destroy};
}

Pattern patternOf(const Surface& image, cairo_extend_t extend) {
    Pattern pattern = own(cairo_pattern_create_for_surface(image.handle()));
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern.get(), extend);
    return pattern;
}

cairo_operator_t operatorFor(BlendMode blend) {
    switch (blend) {
        case BlendMode::HardLight:
            return CAIRO_OPERATOR_HARD_LIGHT;
        case BlendMode::Add:
            return CAIRO_OPERATOR_ADD;
        case BlendMode::Normal:
            break;
    }
    return CAIRO_OPERATOR_OVER;
}

void setMatrix(cairo_t* cairo, const Matrix& m) {
    const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cairo, &matrix);
}

/// Puts an upright image on whole pixels, where it keeps its own and takes Cairo's fast path.
Matrix snapped(Matrix m) {
    // Rounding the factors first lets the exact tests for 0 below and for 1 in `drawTiled`
    // succeed: 0.9999999 becomes 1.
    for (double* factor : {&m.a, &m.b, &m.c, &m.d}) {
        if (const double rounded = std::round(*factor);
            std::abs(*factor - rounded) < ROUNDING_ERROR) {
            *factor = rounded;
        }
    }
    // A slanted image keeps its fractional place. Halves go up for negatives too, so -2.5 lands on
    // -2, and the extra term makes 2.4999999 land on 3, as 2.5 does.
    if ((m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0)) {
        m.tx = std::floor(m.tx + 0.5 + ROUNDING_ERROR);
        m.ty = std::floor(m.ty + 0.5 + ROUNDING_ERROR);
    }
    return m;
}

Rect toWholePixels(const Rect& box) {
    const double left = std::floor(box.x);
    const double top = std::floor(box.y);
    return {left, top, std::ceil(box.right()) - left, std::ceil(box.bottom()) - top};
}

Rect sizeOf(const Surface& image) {
    return {0, 0, static_cast<double>(image.width()), static_cast<double>(image.height())};
}

void trace(cairo_t* cairo, const Graphics::Path& path) {
    Vec2 pen;
    for (const auto& [kind, to, control] : path.segments) {
        if (kind == Graphics::Segment::Move) {
            if (path.fill) {
                // Closing gives the outline its last edge too. On the first move there is no
                // current point, and Cairo ignores the call.
                cairo_close_path(cairo);
            }
            cairo_move_to(cairo, to.x, to.y);
        } else if (kind == Graphics::Segment::Line) {
            cairo_line_to(cairo, to.x, to.y);
        } else {
            // Cairo's curves are cubic, so a quadratic one gets two control points, each two
            // thirds of the way from an end to its own. With x from 0 to 6 and the control at 3,
            // they are at 2 and 4.
            const Vec2 first = pen + (control - pen) * (2.0 / 3);
            const Vec2 second = to + (control - to) * (2.0 / 3);
            cairo_curve_to(cairo, first.x, first.y, second.x, second.y, to.x, to.y);
        }
        pen = to;
    }
    if (path.fill) {
        cairo_close_path(cairo);
    }
}

}  // namespace

/// Confines drawing to a box of the surface while it lives, and draws things apart in that box.
class Painter::Layer {
public:
    Layer(Painter& painter, const Rect& box) : painter(painter), outer(painter.state) {
        const Rect clip = toWholePixels(box).intersection(outer.clip);
        painter.state.clip = clip;
        cairo_save(painter.cairo);
        cairo_identity_matrix(painter.cairo);
        cairo_rectangle(painter.cairo, clip.x, clip.y, clip.width, clip.height);
        cairo_clip(painter.cairo);
    }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    ~Layer() {
        cairo_restore(painter.cairo);
        painter.state = outer;
    }

    /// What `draw` draws at full alpha, as a pattern in surface pixels.
    template <class Draw>
    Pattern capture(Draw draw) {
        // Alpha and blend are left to the compositing step. Applied in here as well they would
        // count twice: 0.5 would show as 0.25.
        painter.state.alpha = 1;
        painter.state.blend = BlendMode::Normal;
        cairo_push_group(painter.cairo);
        draw();
        Pattern captured = own(cairo_pop_group(painter.cairo));
        painter.state.alpha = outer.alpha;
        painter.state.blend = outer.blend;
        cairo_set_operator(painter.cairo, operatorFor(outer.blend));
        return captured;
    }

private:
    Painter& painter;
    State outer;
};

Painter::Painter(Surface& target, const Matrix& matrix)
    : target(target),
      cairo(cairo_create(target.handle())),
      state{.matrix = matrix, .clip = sizeOf(target)} {
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_tolerance(cairo, 0.25);
}

Painter::~Painter() {
    cairo_destroy(cairo);
}

void Painter::draw(const DisplayObject& object) {
    // The negated test also turns away an alpha that is not a number. A mask is painted only by
    // `drawMasked`, for the object it cuts.
    if (!object.visible || !(object.alpha > 0) || object.isMask()) {
        return;
    }
    const State outer = state;
    state.matrix = outer.matrix * object.transform();
    state.alpha *= std::min(object.alpha, 1.0);
    if (object.blendMode != BlendMode::Normal) {
        state.blend = object.blendMode;
    }
    if (isOutside(object)) {
        // Nothing of it would show.
    } else if (const DisplayPtr mask = object.mask(); mask && state.matrix.isInvertible()) {
        drawMasked(object, *mask);
    } else if (state.matrix.isInvertible()) {
        drawContent(object);
    }
    state = outer;
}

// An object whose area is not known counts as visible. A glow of radius 3 makes the reach 2 + 3 +
// 1 = 6.
bool Painter::isOutside(const DisplayObject& object) const {
    int budget = CULLING_BUDGET;
    const std::optional<Rect> area = object.paintedArea(budget);
    if (!area) {
        return false;
    }
    const double reach = OVERDRAW + (object.glow ? object.glow->radius + 1 : 0);
    return !canSee(area->grown(reach));
}

void Painter::drawContent(const DisplayObject& object) {
    if (object.glow) {
        drawGlowing(object, *object.glow);
    } else {
        object.paint(*this);
    }
}

void Painter::drawMasked(const DisplayObject& object, const DisplayObject& mask) {
    // Leads from the mask's space to the object's by way of the global one, as the two may sit in
    // different branches of the tree.
    const Matrix toMask = object.globalTransform().inverted() * mask.globalTransform();
    const Rect box = (state.matrix * toMask)
                         .apply(mask.localBounds())
                         .intersection(state.matrix.apply(object.localBounds().grown(OVERDRAW)));
    if (!box.intersects(state.clip)) {
        return;
    }
    const double alpha = state.alpha;
    Layer layer(*this, box);
    const Pattern content = layer.capture([&] { drawContent(object); });
    const Pattern shape = layer.capture([&] {
        const Space space(*this, toMask);
        // `capture` has set the alpha to 1. Putting the object's back here fades the shape, and
        // through `cairo_mask` the content, just once. `paint` is called directly because `draw`
        // turns masks away.
        state.alpha = alpha;
        mask.paint(*this);
    });
    cairo_set_source(cairo, content.get());
    cairo_mask(cairo, shape.get());
}

void Painter::drawGlowing(const DisplayObject& object, const Glow& glow) {
    const Rect box = state.matrix.apply(object.localBounds());
    if (!box.intersects(state.clip)) {
        return;
    }
    Layer layer(*this, box.grown(glow.radius + 1));
    const Pattern content = layer.capture([&] { object.paint(*this); });
    const Pattern rim = layer.capture([&] {
        // The rim is the content stamped eight times around its place, at each offset and its
        // opposite: radius 4 gives (±4, 0), (0, ±4) and (±2, ±2). Only its coverage counts, as the
        // glow's colour is then drawn through it.
        const double straight = glow.radius;
        const double slant = std::floor(straight / 2);
        // The first capture left the layer's blend as the operator, but the stamps must simply
        // pile up.
        cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
        for (const Vec2 offset :
             {Vec2{straight, 0}, {0, straight}, {slant, slant}, {slant, -slant}}) {
            for (const double side : {-1, 1}) {
                // Cairo fixes a source in place by the matrix in force when it is set, so the
                // matrix comes first.
                setMatrix(cairo, Matrix::translation(side * offset.x, side * offset.y));
                cairo_set_source(cairo, content.get());
                cairo_paint(cairo);
            }
        }
    });
    setColor({glow.color, glow.alpha});
    cairo_mask(cairo, rim.get());
    cairo_set_source(cairo, content.get());
    cairo_paint_with_alpha(cairo, state.alpha);
}

/// Readies Cairo to draw something of the size of `area`, with the origin at the area's corner.
/// False if nothing of it would show.
bool Painter::begin(const Rect& area) {
    const Matrix& m = state.matrix;
    // `a` and `b` carry the width to the surface, `c` and `d` the height: 100 wide at a scale of
    // 0.0004 covers 0.04 pixels and is dropped.
    if (area.isEmpty() || !canSee(area) ||
        (std::abs(m.a) + std::abs(m.b)) * area.width < THINNEST ||
        (std::abs(m.c) + std::abs(m.d)) * area.height < THINNEST) {
        return false;
    }
    // The corner is folded in before snapping, so that it is what lands on a whole pixel. Snapping
    // can round a tiny factor to 0, hence another check for an inverse.
    const Matrix placed = snapped(m * Matrix::translation(area.x, area.y));
    if (!placed.isInvertible()) {
        return false;
    }
    setMatrix(cairo, placed);
    cairo_set_operator(cairo, operatorFor(state.blend));
    return true;
}

void Painter::setColor(Graphics::Paint paint) {
    const auto channel = [&](int shift) { return (paint.color >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgba(cairo, channel(16), channel(8), channel(0),
                          std::min(paint.alpha, 1.0) * state.alpha);
}

/// Covers an area given to `begin` with the current source.
void Painter::paintArea(const Rect& area) {
    cairo_rectangle(cairo, 0, 0, area.width, area.height);
    if (state.alpha >= 1) {
        cairo_fill(cairo);
        return;
    }
    // `cairo_fill` takes no alpha, so a faded source is painted through a clip, which must not
    // outlast this call.
    cairo_save(cairo);
    cairo_clip(cairo);
    cairo_paint_with_alpha(cairo, state.alpha);
    cairo_restore(cairo);
}

void Painter::drawImage(const Surface& image, Vec2 at, std::optional<Color> tint) {
    const Rect area{at.x, at.y, sizeOf(image).width, sizeOf(image).height};
    if (!begin(area)) {
        return;
    }
    const Pattern pattern = patternOf(image, CAIRO_EXTEND_NONE);
    if (tint) {
        setColor({*tint, 1});
        cairo_mask(cairo, pattern.get());
    } else {
        cairo_set_source(cairo, pattern.get());
        cairo_paint_with_alpha(cairo, state.alpha);
    }
}

void Painter::drawTiled(const Surface& image, const Rect& area) {
    if (!begin(area)) {
        return;
    }
    const Matrix placed = snapped(state.matrix * Matrix::translation(area.x, area.y));
    const bool isPlain =
        placed.a == 1 && placed.b == 0 && placed.c == 0 && placed.d == 1 && state.alpha >= 1;
    // `tileInHardLight` writes straight into the target's pixels. While a mask or glow is being
    // captured, drawing belongs in Cairo's open group instead, so the shortcut is barred then.
    const bool isOnOpaqueTarget =
        !target.isTransparent() && cairo_get_group_target(cairo) == target.handle();
    if (state.blend == BlendMode::HardLight && isPlain && isOnOpaqueTarget) {
        // Cairo's clip does not bind direct writes, so `state.clip` is applied by hand.
        const Rect covered{placed.tx, placed.ty, area.width, area.height};
        tileInHardLight(target, image, covered.topLeft(), covered.intersection(state.clip));
    } else {
        cairo_set_source(cairo, patternOf(image, CAIRO_EXTEND_REPEAT).get());
        paintArea(area);
    }
}

void Painter::fillRect(const Rect& area, Graphics::Paint paint) {
    if (paint.alpha > 0 && begin(area)) {
        // The colour already carries `state.alpha`; going through `paintArea` would apply it a
        // second time.
        setColor(paint);
        cairo_rectangle(cairo, 0, 0, area.width, area.height);
        cairo_fill(cairo);
    }
}

void Painter::drawGraphics(const Graphics& graphics) {
    if (graphics.paths().empty() || !canSee(graphics.bounds())) {
        return;
    }
    setMatrix(cairo, state.matrix);
    cairo_set_operator(cairo, operatorFor(state.blend));
    for (const Graphics::Path& path : graphics.paths()) {
        trace(cairo, path);
        if (path.fill) {
            setColor(*path.fill);
            cairo_fill_preserve(cairo);
        }
        if (path.line) {
            setColor(*path.line);
            cairo_set_line_width(cairo, path.thickness);
            cairo_set_line_cap(cairo, path.caps == Graphics::Caps::Square ? CAIRO_LINE_CAP_SQUARE
                                                                          : CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cairo);
        }
        // Fill and line share one traced path, so both calls preserve it. Left in place, it would
        // be drawn again with the next one.
        cairo_new_path(cairo);
    }
}

Rect Painter::visibleArea() const {
    // Needs a matrix with an inverse, which `draw` makes sure of before an object paints. At a
    // scale of 0.5, a clip 400 pixels wide gives an area 800 wide.
    return state.matrix.inverted().apply(state.clip);
}

}  // namespace morvane
