// Paints a symbol's own fill and picture: plain, tiled or sliced.
#pragma once

#include "engine/math/vec2.h"

namespace morvane {

class Painter;
struct Symbol;

/// `stretch` is the clip's scale, which a tiled or sliced picture answers by repeating.
void paintSymbol(Painter& painter, const Symbol& symbol, int frame, Vec2 stretch);

}  // namespace morvane
