// How slime is painted: a rounded polygon, lit from the top left so that it reads as wet jelly.
#pragma once

#include <span>

#include "engine/display/graphics.h"

namespace morvane {

/// Draws the body through the points of `ring`, with its shade and its highlight.
void drawSlime(Graphics& graphics, std::span<const Vec2> ring);

}  // namespace morvane
