// The bobbing of the letters of a panel's heading.
#pragma once

#include <limits>

namespace morvane {

class Clip;

constexpr int NO_WAVE_GAP = std::numeric_limits<int>::max();

/// Moves `sinCounter` on by one frame and sets the height of every letter of the panel's
/// `titleText`. The wave skips one place after the letter `gapAfter`, as it would over a space.
void waveTitle(const Clip& panel, double& sinCounter, int gapAfter = NO_WAVE_GAP);

}  // namespace morvane
