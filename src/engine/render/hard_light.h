// Hard light over large areas. Cairo has no fast path for it, and took 2 ms for a screen of water.
#pragma once

#include "engine/math/rect.h"

namespace morvane {

class Surface;

/// Repeats `tile` from `corner` on over `area` of the opaque `target`; all in whole pixels.
void tileInHardLight(Surface& target, const Surface& tile, Vec2 corner, const Rect& area);

}  // namespace morvane
