#include "support/sample_art.h"

#include <unistd.h>

#include <fstream>

#include "engine/assets/symbol.h"
#include "engine/assets/symbol_file.h"

namespace morvane {

SampleArt::SampleArt(const std::string& json)
    : folder(std::filesystem::temp_directory_path() /
             ("morvane2-art-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder);
    Surface strip(6, 2, false);
    for (int x = 0; x < 6; ++x) {
        strip.row(0)[x] = strip.row(1)[x] = 0xFF0000 >> x / 2 * 8;
    }
    strip.savePng(folder / "strip.png");
    std::ofstream(folder / "sample.json") << json;
    PictureShelf pictures;
    try {
        symbols = readSymbolFile(folder / "sample.json", folder, pictures);
    } catch (const AssetError&) {
        std::filesystem::remove_all(folder);
        throw;
    }
}

SampleArt::~SampleArt() {
    std::filesystem::remove_all(folder);
}

}  // namespace morvane
