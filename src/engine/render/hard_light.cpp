#include "engine/render/hard_light.h"

#include "engine/math/scalar.h"
#include "engine/render/surface.h"

namespace morvane {
namespace {

/// `over` is premultiplied. Below half its alpha it multiplies, above that it screens.
std::uint32_t hardLight(std::uint32_t under, std::uint32_t over) {
    const std::uint32_t alpha = over >> 24;
    const auto channel = [&](int shift) {
        const std::uint32_t source = over >> shift & 0xFF;
        const std::uint32_t slope = 255 - alpha + 2 * std::min(source, alpha - source);
        const std::uint32_t lift = std::max(2 * source, alpha) - alpha;
        return ((((under >> shift & 0xFF) * slope * 257 + 0x8000) >> 16) + lift) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

void tileInHardLight(Surface& target, const Surface& tile, Vec2 corner, const Rect& area) {
    const int left = whole(area.x);
    const int right = whole(area.right());
    for (int y = whole(area.y); y < whole(area.bottom()); ++y) {
        std::uint32_t* row = target.row(y);
        const int tileY = (y - whole(corner.y)) % tile.height();
        int tileX = (left - whole(corner.x)) % tile.width();
        for (int x = left; x < right; ++x) {
            row[x] = hardLight(row[x], tile.pixel(tileX, tileY));
            tileX = tileX + 1 == tile.width() ? 0 : tileX + 1;
        }
    }
    target.markChanged();
}

}  // namespace morvane
