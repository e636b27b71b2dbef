// Small things that every screen's furniture needs.
#pragma once

#include "engine/display/clip.h"

namespace morvane {

/// A new container on top of the display root, in which things are laid out in game pixels.
ClipPtr addScreenContainer();

/// How far controls keep from the side edges (x) and from the top and bottom edges (y).
Vec2 notchMargin();

/// A disabled button is dim and takes no touches.
void setEnabled(DisplayObject& button, bool enabled);

/// Hears the back key for as long as the result is kept.
[[nodiscard]] Subscription onBackKey(std::function<void()> handler);

/// Once a frame: the scene's `light_1` and `light_2` dim a little, or come back.
void flickerLamps(const Clip& scene);

}  // namespace morvane
