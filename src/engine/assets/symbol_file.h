// Reads the JSON files that describe symbols.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace morvane {

class Picture;
struct Symbol;

/// Pictures by file and cel size, so that symbols share them.
using PictureShelf = std::map<std::tuple<std::string, int, int>, std::shared_ptr<const Picture>>;

/// The symbols of `file`, which lies in or below `artFolder`. Throws `AssetError`.
std::vector<std::shared_ptr<Symbol>> readSymbolFile(const std::filesystem::path& file,
                                                    const std::filesystem::path& artFolder,
                                                    PictureShelf& pictures);

}  // namespace morvane
