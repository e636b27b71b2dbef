/*
 * Keeps the process's one set of symbols and makes clips from it. `load` fills it from the JSON
 * files of a folder, and the other functions look symbols up by name, so a folder has to be loaded
 * before its symbols are asked for. Scripts are stored on the shared symbol, not on a clip.
 */
#include "engine/assets/library.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/assets/symbol.h"
#include "engine/assets/symbol_file.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// `inOrder` owns the symbols. The keys of `byName` are views of the symbols' own names, so a
// symbol must not be renamed or dropped while it is listed there.
struct Contents {
    std::set<fs::path> folders;
    PictureShelf pictures;
    std::vector<std::shared_ptr<Symbol>> inOrder;
    std::unordered_map<std::string_view, Symbol*> byName;
};

Contents& contents() {
    static Contents instance;
    return instance;
}

Symbol& require(std::string_view name) {
    const auto found = contents().byName.find(name);
    if (found == contents().byName.end()) {
        throw AssetError("the library has no symbol " + std::string(name));
    }
    return *found->second;
}

std::vector<fs::path> symbolFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // With an error code, a folder that cannot be opened gives an empty range instead of throwing,
    // and so ends in the `AssetError` below.
    std::error_code unreadable;
    for (const auto& entry : fs::recursive_directory_iterator(folder, unreadable)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        throw AssetError("the art is missing from " + folder.string());
    }
    // Directory order is unspecified; sorting makes the order of `symbols()` the same on each run.
    std::ranges::sort(files);
    return files;
}

}  // namespace

ClipPtr makeClip(std::string_view symbol) {
    return Clip::instantiate(require(symbol));
}

fs::path assetFolder() {
    // A program at /opt/game/bin/run gets /opt/game/share/morvane2.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "morvane2";
}

namespace library {

void load(const fs::path& folder) {
    Contents& all = contents();
    // Paths are compared as written. The same folder spelled differently would be read again, and
    // its symbols refused as duplicates.
    if (all.folders.contains(folder)) {
        return;
    }
    for (const fs::path& file : symbolFilesIn(folder)) {
        for (auto& symbol : readSymbolFile(file, folder, all.pictures)) {
            // Goes before the move below, which empties `symbol`. The symbol itself stays where it
            // is on the heap, so the key and pointer remain valid.
            const auto [entry, isNew] = all.byName.emplace(symbol->name, symbol.get());
            if (!isNew) {
                throw AssetError("the symbol " + symbol->name + " is in both " +
                                 entry->second->file + " and " + symbol->file);
            }
            all.inOrder.push_back(std::move(symbol));
        }
    }
    all.folders.insert(folder);
}

const Symbol& symbol(std::string_view name) {
    return require(name);
}

// For callers with an error of their own to give: null where `symbol` throws.
const Symbol* findSymbol(std::string_view name) {
    const auto found = contents().byName.find(name);
    return found == contents().byName.end() ? nullptr : found->second;
}

std::vector<const Symbol*> symbols() {
    std::vector<const Symbol*> list;
    list.reserve(contents().inOrder.size());
    for (const auto& symbol : contents().inOrder) {
        list.push_back(symbol.get());
    }
    return list;
}

void setFrameScript(std::string_view symbol, int frame, std::function<void(Clip&)> script) {
    Symbol& owner = require(symbol);
    // Frames count from 1 up to and including `frames`.
    if (frame < 1 || frame > owner.frames) {
        throw AssetError("the symbol " + owner.name + " has no frame " + std::to_string(frame));
    }
    owner.scripts[frame] = std::move(script);
}

void releasePictures() {
    // Only pixels are freed. The pictures stay on the shelf, but surfaces got from them earlier
    // are no longer valid.
    for (const auto& [key, picture] : contents().pictures) {
        if (picture) {
            picture->release();
        }
    }
}

}  // namespace library
}  // namespace morvane
