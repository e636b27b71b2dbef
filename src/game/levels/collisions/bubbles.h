// The bubbles that rise through water, acid and the dispensers' glass.
#pragma once

#include "engine/display/clip.h"

namespace morvane {

class Level;

/// A `FizzleParticle` clip in one of its two looks.
ClipPtr makeBubble();

/// Starts a bubble somewhere on the floor of `vessel`. It bursts on reaching `surfaceY`, or fades
/// away if that is 0.
void releaseBubble(Level& level, const Rect& vessel, double friction, double surfaceY);

}  // namespace morvane
