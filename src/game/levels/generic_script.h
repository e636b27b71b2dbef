// The placement record: what the map reader notes about one object of the map.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/vec2.h"

namespace morvane {

struct GenericScript {
    /// The kind of object. Each of the reader's lists has its own codes.
    int type = 0;
    /// The placed symbol's registration point, in stage pixels.
    double x = 0;
    double y = 0;
    /// By kind: half extents, full extents, a variant or an instance-name parameter.
    double width = 0;
    double height = 0;
    /// By kind: radians or a variant.
    double rotation = 0;

    Vec2 position() const { return {x, y}; }
};

/// Records in map order. A slot is emptied once its object is gone for good, and never moves.
using ScriptList = std::vector<std::optional<GenericScript>>;

}  // namespace morvane
