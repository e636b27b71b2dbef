// Builds a level's stage clip from its Tiled map: backdrops, terrain, props and placed objects.
#pragma once

#include <filesystem>

#include "engine/display/clip.h"

namespace morvane {

struct MapFile;

/// Both throw `AssetError` for a map that no level could run, naming the file, object and reason.
ClipPtr loadStage(const std::filesystem::path& tmx, bool sewerLevel, bool needsExit = false);
ClipPtr buildStage(const MapFile& map, bool sewerLevel, bool needsExit = false);

}  // namespace morvane
