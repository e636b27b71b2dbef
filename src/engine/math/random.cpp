#include "engine/math/random.h"

#include <random>

namespace morvane {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 instance{std::random_device{}()};
    return instance;
}

}  // namespace

void seedRandom(std::uint64_t seed) {
    generator().seed(seed);
}

double randomUnit() {
    // The standard distributions differ between libraries; the top 53 bits do not.
    return static_cast<double>(generator()() >> 11) * 0x1p-53;
}

}  // namespace morvane
