#include "engine/render/hard_light.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/math/scalar.h"
#include "engine/render/surface.h"

namespace morvane {
namespace {

/// What a premultiplied pixel does to one channel beneath it: below half its alpha it multiplies,
/// above that it screens. The channel becomes `(under * slope * 257 + 0x8000 >> 16) + lift`.
struct Light {
    std::array<std::uint32_t, 3> slope;
    std::array<std::uint32_t, 3> lift;
};

constexpr std::array<int, 3> SHIFTS{16, 8, 0};

Light lightOf(std::uint32_t over) {
    Light light{};
    const std::uint32_t alpha = over >> 24;
    for (std::size_t channel = 0; channel < SHIFTS.size(); ++channel) {
        const std::uint32_t source = over >> SHIFTS[channel] & 0xFF;
        light.slope[channel] = (255 - alpha + 2 * std::min(source, alpha - source)) * 257;
        light.lift[channel] = std::max(2 * source, alpha) - alpha;
    }
    return light;
}

std::uint32_t shine(std::uint32_t under, const Light& light) {
    std::uint32_t result = 0;
    for (std::size_t channel = 0; channel < SHIFTS.size(); ++channel) {
        const std::uint32_t value = under >> SHIFTS[channel] & 0xFF;
        result |= (((value * light.slope[channel] + 0x8000) >> 16) + light.lift[channel])
                  << SHIFTS[channel];
    }
    return result;
}

}  // namespace

void tileInHardLight(Surface& target, const Surface& tile, Vec2 corner, const Rect& area) {
    const int left = whole(area.x);
    const int right = whole(area.right());
    // The tile's rows are worked out as they are first needed, and used for every repeat.
    const auto lights = std::make_unique_for_overwrite<Light[]>(
        static_cast<std::size_t>(tile.width()) * tile.height());
    std::vector<bool> isRowReady(tile.height());
    for (int y = whole(area.y); y < whole(area.bottom()); ++y) {
        std::uint32_t* row = target.row(y);
        const int tileY = (y - whole(corner.y)) % tile.height();
        Light* tileRow = lights.get() + static_cast<std::ptrdiff_t>(tileY) * tile.width();
        if (!isRowReady[tileY]) {
            for (int x = 0; x < tile.width(); ++x) {
                tileRow[x] = lightOf(tile.pixel(x, tileY));
            }
            isRowReady[tileY] = true;
        }
        int tileX = (left - whole(corner.x)) % tile.width();
        for (int x = left; x < right; ++x) {
            row[x] = shine(row[x], tileRow[tileX]);
            tileX = tileX + 1 == tile.width() ? 0 : tileX + 1;
        }
    }
    target.markChanged();
}

}  // namespace morvane
