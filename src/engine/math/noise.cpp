/*
 * Hashes each of the four whole-number corners around a point into a unit gradient, takes its dot
 * product with the offset from that corner, and blends the four results along faded weights.
 */
#include "engine/math/noise.h"

#include <array>

#include "engine/math/scalar.h"

namespace morvane {
namespace {

constexpr double DIAGONAL = 0.7071067811865476;
constexpr std::array<Vec2, 8> GRADIENTS{{{1, 0},
                                         {DIAGONAL, DIAGONAL},
                                         {0, 1},
                                         {-DIAGONAL, DIAGONAL},
                                         {-1, 0},
                                         {-DIAGONAL, -DIAGONAL},
                                         {0, -1},
                                         {DIAGONAL, -DIAGONAL}}};

Vec2 gradientAt(std::uint32_t column, std::uint32_t row, std::uint32_t seed) {
    std::uint32_t hash = column * 0x9E3779B1u + row * 0x85EBCA77u + seed * 0xC2B2AE3Du;
    hash = (hash ^ (hash >> 16)) * 0x7FEB352Du;
    hash = (hash ^ (hash >> 15)) * 0x846CA68Bu;
    return GRADIENTS[(hash >> 16) % GRADIENTS.size()];
}

double fade(double t) {
    // Has no slope at 0 or 1, so neighbouring cells join without a crease; fade(0.5) is 0.125 * 4
    // = 0.5.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

double gradientNoise(Vec2 at, std::uint32_t seed) {
    const Vec2 cell{std::floor(at.x), std::floor(at.y)};
    const Vec2 within = at - cell;
    const auto corner = [&](std::uint32_t right, std::uint32_t down) {
        // The sum is unsigned: cell -1 plus 1 wraps to column 0, the corner that cell 0 also uses.
        const Vec2 gradient = gradientAt(whole(cell.x) + right, whole(cell.y) + down, seed);
        return gradient.x * (within.x - right) + gradient.y * (within.y - down);
    };
    const double across = fade(within.x);
    return std::lerp(std::lerp(corner(0, 0), corner(1, 0), across),
                     std::lerp(corner(0, 1), corner(1, 1), across), fade(within.y));
}

}  // namespace morvane
