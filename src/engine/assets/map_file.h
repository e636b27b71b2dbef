// Reads Tiled maps that are made of object layers.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_error.h"
#include "engine/display/clip.h"

namespace morvane {

struct MapObject {
    int id = 0;
    std::string layer;
    std::string symbol;
    std::string name;
    Vec2 position;
    /// None for a point.
    std::optional<Vec2> size;
    double rotation = 0;  // degrees, clockwise about `position`
    bool visible = true;
    /// The custom property of that name: the picture is flipped left to right.
    bool mirrored = false;
};

struct MapFile {
    std::string fileName;
    std::string theme;
    /// Of all layers, in file order.
    std::vector<MapObject> objects;

    AssetError error(const std::string& reason) const;
    AssetError error(const MapObject& object, const std::string& reason) const;

    /// A clip of the object's symbol, placed as Tiled shows the object. Throws `AssetError`.
    ClipPtr place(const MapObject& object) const;
};

/// Far above the largest map shipped (80 kB); a larger file is refused unread.
constexpr std::size_t LARGEST_MAP_FILE = std::size_t{64} * 1024 * 1024;  // bytes

/// Both throw `AssetError`, naming the file, the object and what is wrong.
MapFile readMapFile(const std::filesystem::path& file);
MapFile parseMapFile(std::string_view xml, std::string fileName);

}  // namespace morvane
