#include "game/entities/slime_look.h"

#include <vector>

#include "engine/math/scalar.h"

namespace morvane {
namespace {

constexpr Color BODY = 0x76EA2F;
constexpr Color SHADE = 0x2FA927;
constexpr Color LIGHT = 0xC8FA6E;
constexpr Color GLINT = 0xFFFFFF;
constexpr double SKIN = 6;   // px, the width of the line around the ring
constexpr double STALK = 4;  // px wide

/// A sliver that follows the ring and tapers to both ends. Angles are degrees clockwise from the
/// right; depths are shares of the way from the skin to the centre.
struct Crescent {
    double from;
    double to;
    double depth;
    double thickness;
    Color color;
    double alpha;
};

constexpr Crescent LIGHTING[] = {
    {-50, 190, 0, 0.5, SHADE, 0.25},  // the shade, in two steps
    {-25, 170, 0, 0.24, SHADE, 0.4},
    {15, 75, 0.07, 0.08, LIGHT, 0.7},  // light that has come through the jelly
    {170, 305, 0.1, 0.3, LIGHT, 0.85},
    {207, 250, 0.17, 0.17, GLINT, 1},
    {257, 272, 0.15, 0.11, GLINT, 1},
};
constexpr double ARC_STEP = 8;  // degrees, at the most

double cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The ring as seen from its centre. Going by direction keeps the light still while it rolls.
class Silhouette {
public:
    explicit Silhouette(std::span<const Vec2> ring) : ring(ring) {
        for (const Vec2 point : ring) {
            center += point / static_cast<double>(ring.size());
        }
        for (const Vec2 point : ring) {
            reach = {std::max(reach.x, std::abs(point.x - center.x)),
                     std::max(reach.y, std::abs(point.y - center.y))};
        }
    }

    /// Angles are stretched with the shape, so that a puddle is lit like a squashed ball.
    Vec2 at(double degrees, double depth) const {
        const Vec2 unit{std::cos(toRadians(degrees)), std::sin(toRadians(degrees))};
        const Vec2 ray{unit.x * reach.x, unit.y * reach.y};
        return center + (ray * lastCrossing(ray) + unit * (SKIN / 2)) * (1 - depth);
    }

private:
    /// In lengths of `ray`.
    double lastCrossing(Vec2 ray) const {
        double farthest = 0;
        Vec2 start = ring.back() - center;
        for (const Vec2 point : ring) {
            const Vec2 end = point - center;
            const double slant = cross(ray, end - start);
            if (slant != 0 && cross(ray, start) * cross(ray, end) <= 0) {
                farthest = std::max(farthest, cross(start, end) / slant);
            }
            start = end;
        }
        return farthest;
    }

    std::span<const Vec2> ring;
    Vec2 center;
    Vec2 reach;
};

void fillPolygon(Graphics& graphics, std::span<const Vec2> corners, Color color, double alpha) {
    graphics.beginFill(color, alpha);
    graphics.moveTo(corners.front());
    for (const Vec2 corner : corners.subspan(1)) {
        graphics.lineTo(corner);
    }
    graphics.lineTo(corners.front());
    graphics.endFill();
}

std::vector<Vec2> trace(const Silhouette& silhouette, const Crescent& crescent) {
    const int steps = whole((crescent.to - crescent.from) / ARC_STEP) + 2;
    std::vector<Vec2> corners(2 * (static_cast<std::size_t>(steps) + 1));
    for (int i = 0; i <= steps; ++i) {
        const double along = static_cast<double>(i) / steps;
        const double angle = std::lerp(crescent.from, crescent.to, along);
        const double swell = 4 * along * (1 - along);
        corners[i] = silhouette.at(angle, crescent.depth);
        corners[corners.size() - 1 - i] =
            silhouette.at(angle, crescent.depth + crescent.thickness * swell);
    }
    return corners;
}

}  // namespace

void drawSlime(Graphics& graphics, std::span<const Vec2> ring) {
    graphics.lineStyle(SKIN, BODY);
    fillPolygon(graphics, ring, BODY, 1);
    graphics.noLine();

    const Silhouette silhouette(ring);
    for (const Crescent& crescent : LIGHTING) {
        fillPolygon(graphics, trace(silhouette, crescent), crescent.color, crescent.alpha);
    }
}

void drawEyeStalk(Graphics& graphics, Vec2 middle, Vec2 eye) {
    graphics.lineStyle(STALK, BODY);
    graphics.moveTo(middle);
    graphics.lineTo(eye);
}

}  // namespace morvane
