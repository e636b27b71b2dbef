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

}  // namespace morvane
