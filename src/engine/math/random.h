// The one source of random numbers. The same seed gives the same numbers on every machine.
#pragma once

#include <cstdint>

namespace morvane {

void seedRandom(std::uint64_t seed);

/// Uniform in [0, 1). C++ leaves the order of function arguments and operands open: draw into
/// named variables (or a braced list) when one expression needs two numbers.
double randomUnit();

/// Uniform in [low, high).
inline double randomBetween(double low, double high) {
    return low + randomUnit() * (high - low);
}

}  // namespace morvane
