// Draws display objects onto a surface with Cairo: no anti-aliasing, nearest filter.
#pragma once

#include <optional>
#include <utility>

#include "engine/display/graphics.h"

struct _cairo;  // NOLINT(bugprone-reserved-identifier): Cairo's own name

namespace morvane {

class Surface;

class Painter {
public:
    Painter(Surface& target, const Matrix& matrix);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    /// Draws a child of the current space, with all its properties.
    void draw(const DisplayObject& object);
    /// Draws an object, and its glow, as if the current space were its own.
    void drawContent(const DisplayObject& object);

    // What objects paint themselves with, in their own space.
    /// With a tint, the image only gives the shape.
    void drawImage(const Surface& image, Vec2 at, std::optional<Color> tint = {});
    /// Repeats `image` over `area`, from the area's top-left corner on.
    void drawTiled(const Surface& image, const Rect& area);
    void fillRect(const Rect& area, Graphics::Paint paint);
    void drawGraphics(const Graphics& graphics);

    /// Whether something may yet be made ahead of time in this picture: once, for all layers.
    bool mayPrepareAhead() { return std::exchange(canPrepareAhead, false); }

    /// The part of the current space that can show.
    Rect visibleArea() const;
    bool canSee(const Rect& area) const { return state.matrix.apply(area).intersects(state.clip); }

    /// Changes the painter's space for as long as it lives.
    class Space {
    public:
        Space(Painter& painter, const Matrix& inner)
            : painter(painter), outer(painter.state.matrix) {
            painter.state.matrix = outer * inner;
        }
        Space(const Space&) = delete;
        Space& operator=(const Space&) = delete;
        ~Space() { painter.state.matrix = outer; }

    private:
        Painter& painter;
        Matrix outer;
    };

private:
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        Rect clip;  // surface pixels
    };
    class Layer;

    /// Whether the object, in the current space, surely draws nothing on the surface.
    bool isOutside(const DisplayObject& object) const;
    void drawMasked(const DisplayObject& object, const DisplayObject& mask);
    void drawGlowing(const DisplayObject& object, const Glow& glow);
    bool begin(const Rect& area);
    void setColor(Graphics::Paint paint);
    void paintArea(const Rect& area);

    Surface& target;
    _cairo* cairo;
    State state;
    bool canPrepareAhead = true;
};

}  // namespace morvane
