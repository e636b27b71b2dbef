// The sparks that fly from lightning poles and live wires.
#pragma once

#include "engine/math/vec2.h"

namespace morvane {

class Level;

/// Throws a falling spark into the half-plane that `heading` points at, at 8 px per frame at the
/// most, and returns its velocity. A heading of 0 is down, and pi / 2 is right.
Vec2 throwSpark(Level& level, Vec2 from, double heading, double minSpeed);

/// Starts a spark a little way off, on the side that `heading` points at, which flies to `target`.
void gatherSpark(Level& level, Vec2 target, double heading);

}  // namespace morvane
