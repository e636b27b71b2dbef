// A PNG file cut into cels. Its size is known at once; its pixels are decoded when needed.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/surface.h"

namespace morvane {

class Picture {
public:
    /// A cel size of 0 means the whole picture. Throws `AssetError`.
    Picture(std::filesystem::path file, int celWidth, int celHeight);

    int celWidth() const { return width; }
    int celHeight() const { return height; }
    int celCount() const { return columns * rows; }

    /// Cels count from 1. The surface is valid until `release`.
    Surface& cel(int number) const;
    void release() const;

private:
    std::filesystem::path file;
    int width;
    int height;
    int columns;
    int rows;
    mutable std::unique_ptr<Surface> sheet;
    mutable std::vector<std::unique_ptr<Surface>> cels;
};

}  // namespace morvane
