/*
 * Saves a painted strip, then reads the symbols that may use it.
 */
#include "support/sample_art.h"

#include "engine/assets/symbol.h"
#include "engine/assets/symbol_file.h"

namespace morvane {

SampleArt::SampleArt(const std::string& json) {
    Surface strip(6, 2, false);
    for (int x = 0; x < 6; ++x) {
        // Shifts by 0, 8 and 16 give 0xFF0000, 0x00FF00 and 0x0000FF.
        strip.row(0)[x] = strip.row(1)[x] = 0xFF0000 >> x / 2 * 8;
    }
    strip.savePng(folder.path / "strip.png");
    PictureShelf pictures;
    symbols = readSymbolFile(folder.write("sample.json", json), folder.path, pictures);
}

}  // namespace morvane
