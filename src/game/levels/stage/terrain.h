// Lays a theme's fills, edges and corners over a map's boxes, whatever shape they add up to.
#pragma once

#include <string>
#include <vector>

#include "engine/display/display_object.h"

namespace morvane {

/// A box of the map: `area` in a space of its own.
struct TerrainBox {
    Rect area;
    Matrix toMap;
};

struct TerrainMaterial {
    /// What the names of its pieces begin with, such as "WorksGround".
    std::string prefix;
    std::vector<TerrainBox> boxes;
};

/// The picture of the materials, the later over the earlier. Boxes that reach an edge of `map` go
/// on beyond it, for screens that are larger than the map.
DisplayPtr makeTerrain(const std::vector<TerrainMaterial>& materials, const Rect& map);

}  // namespace morvane
