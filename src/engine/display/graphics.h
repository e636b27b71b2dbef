// Vector drawing: a recorded list of lines, curves and fills. Joints are round.
#pragma once

#include <optional>
#include <vector>

#include "engine/display/display_object.h"

namespace morvane {

class Graphics {
public:
    enum class Caps { Round, Square };

    struct Paint {
        Color color = 0;
        double alpha = 1;
    };

    struct Segment {
        enum Kind { Move, Line, Curve } kind = Move;
        Vec2 to;
        Vec2 control;  // of a quadratic curve
    };

    /// A stretch of the drawing in one style. The fill goes under the line.
    struct Path {
        std::optional<Paint> fill;
        std::optional<Paint> line;
        double thickness = 0;
        Caps caps = Caps::Round;
        std::vector<Segment> segments;
    };

    /// Forgets the drawing and the styles.
    void clear();
    void lineStyle(double thickness, Color color, double alpha = 1, Caps caps = Caps::Round);
    void noLine();
    /// Each outline from a `moveTo` on is closed and filled, until `endFill`.
    void beginFill(Color color, double alpha = 1);
    void endFill();

    void moveTo(Vec2 point);
    void lineTo(Vec2 point);
    void curveTo(Vec2 control, Vec2 point);
    void drawRect(const Rect& box);

    const std::vector<Path>& paths() const { return drawn; }
    Rect bounds() const { return covered; }

private:
    void add(const Segment& segment);

    std::vector<Path> drawn;
    Path style;
    bool styleChanged = true;
    Vec2 pen;
    Rect covered;
};

}  // namespace morvane
