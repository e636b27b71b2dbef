// Seeded gradient noise: smooth, and the same for the same arguments.
#pragma once

#include <cstdint>

#include "engine/math/vec2.h"

namespace morvane {

/// One octave of Perlin noise with features one unit wide, within (-1, 1) about a mean of 0.
double gradientNoise(Vec2 at, std::uint32_t seed);

}  // namespace morvane
