/*
 * Cuts a PNG sheet into cels of equal size. The constructor reads just the file's header, to check
 * the size and count columns and rows. `cel` decodes the sheet on first use and keeps each cel it
 * cuts until `release`.
 */
#include "engine/assets/picture.h"

#include <array>
#include <fstream>

#include "engine/assets/asset_error.h"

namespace morvane {
namespace {

// The first 24 bytes of a PNG end with its width, at 16, and height, at 20, high byte first. The
// low two bytes of each are used: 5 and 0 make 1280.
std::pair<int, int> readPngSize(const std::filesystem::path& file) {
    std::array<char, 24> header{};
    if (!std::ifstream(file, std::ios::binary).read(header.data(), header.size())) {
        throw AssetError("cannot read the picture " + file.string());
    }
    const auto lowHalfAt = [&](std::size_t at) {
        return static_cast<unsigned char>(header[at + 2]) << 8 |
               static_cast<unsigned char>(header[at + 3]);
    };
    return {lowHalfAt(16), lowHalfAt(20)};
}

}  // namespace

Picture::Picture(std::filesystem::path path, int celWidth, int celHeight) : file(std::move(path)) {
    const auto [sheetWidth, sheetHeight] = readPngSize(file);
    width = celWidth > 0 ? celWidth : sheetWidth;
    height = celHeight > 0 ? celHeight : sheetHeight;
    // The zero checks come first, as they keep the remainders from dividing by zero.
    if (width == 0 || height == 0 || sheetWidth % width != 0 || sheetHeight % height != 0) {
        throw AssetError(file.string() + " is " + std::to_string(sheetWidth) + " x " +
                         std::to_string(sheetHeight) + ", which is no whole number of cels");
    }
    columns = sheetWidth / width;
    rows = sheetHeight / height;
}

Surface& Picture::cel(int number) const {
    if (!sheet) {
        sheet = Surface::loadPng(file);
        cels.resize(celCount());
    }
    // `at` throws for a number outside 1 to `celCount()`.
    auto& cel = cels.at(number - 1);
    if (!cel) {
        // Cels run row by row: with 4 columns, cel 6 is the second in the second row.
        const int x = (number - 1) % columns * width;
        const int y = (number - 1) / columns * height;
        cel = std::make_unique<Surface>(*sheet, x, y, width, height);
    }
    return *cel;
}

void Picture::release() const {
    cels.clear();
    sheet.reset();
}

}  // namespace morvane
