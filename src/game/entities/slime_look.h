// How slime is painted: a rounded polygon, lit from the top left so that it reads as wet jelly.
#pragma once

#include <span>

#include "engine/display/graphics.h"

namespace morvane {

/// Draws the body through the points of `ring`, with its shade and its highlight.
void drawSlime(Graphics& graphics, std::span<const Vec2> ring);

/// A thread of slime out to an eye, so that one flung beyond the body still hangs on to it. To be
/// drawn before the body.
void drawEyeStalk(Graphics& graphics, Vec2 middle, Vec2 eye);

}  // namespace morvane
