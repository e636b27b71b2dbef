// Refuses a map that lacks something a level, or one of its devices, cannot do without.
#pragma once

#include <vector>

#include "engine/assets/map_file.h"

namespace morvane {

struct MapNeeds {
    bool risingAcid = false;
    bool exit = false;
};

/// `placed` holds the clip of each of the map's objects. Throws `AssetError`.
void checkMap(const MapFile& map, const std::vector<ClipPtr>& placed, MapNeeds needs);

}  // namespace morvane
