// The symbol library: every symbol of the art folder, by name. There is one for the process.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/assets/asset_error.h"
#include "engine/display/clip.h"

namespace morvane {

/// A new clip of that symbol, playing unless the symbol says otherwise. Throws `AssetError`.
ClipPtr makeClip(std::string_view symbol);

/// The folder with art/, maps/ and audio/, found from the running program's own location.
std::filesystem::path assetFolder();

namespace library {

/// Reads every symbol file in and below `folder`; a folder already read is skipped. Pictures are
/// decoded when they are first drawn. Throws `AssetError`.
void load(const std::filesystem::path& folder);

const Symbol& symbol(std::string_view name);
const Symbol* findSymbol(std::string_view name);
/// In the order of their files.
std::vector<const Symbol*> symbols();

/// Runs `script` whenever a clip of that symbol enters `frame`, also on being made (frame 1).
/// It replaces an earlier script for that frame.
void setFrameScript(std::string_view symbol, int frame, std::function<void(Clip&)> script);

/// Frees the decoded pictures; those still in use are decoded again. For changes of screen.
void releasePictures();

}  // namespace library
}  // namespace morvane
