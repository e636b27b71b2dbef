// Builds a level's stage clip from its Tiled map: backdrops, terrain, props and placed objects.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/display/clip.h"

namespace morvane {

struct MapFile;

/// Both throw `AssetError` for a map that no level could run, naming the file, object and reason.
ClipPtr loadStage(const std::filesystem::path& tmx, bool sewerLevel, bool needsExit = false);
ClipPtr buildStage(const MapFile& map, bool sewerLevel, bool needsExit = false);

/// Builds the stage of the level being entered, given its number and stage symbol ("Stage3").
using StageSource =
    std::function<ClipPtr(int level, std::string_view stageSymbol, bool sewerLevel)>;

/// The game's own source: the shipped map of that symbol. It must have an exit, unless the level
/// is the last, which ends at its open top.
ClipPtr loadShippedStage(int level, std::string_view stageSymbol, bool sewerLevel);

}  // namespace morvane
