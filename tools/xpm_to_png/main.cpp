// Build step: turns XPM pixel grids into PNG files of the same names.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

namespace {

bool convert(const std::filesystem::path& xpm, const std::filesystem::path& folder) {
    // Only the file name is kept: "a/b.xpm" goes to "b.png" in `folder`.
    const auto png = (folder / xpm.filename()).replace_extension(".png");
    SDL_Surface* grid = IMG_Load(xpm.c_str());
    // A failed step leaves null and skips the later ones, so the error printed is its own.
    SDL_Surface* rgba = grid ? SDL_ConvertSurfaceFormat(grid, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    const bool saved = rgba && IMG_SavePNG(rgba, png.c_str()) == 0;
    if (!saved) {
        std::fprintf(stderr, "%s: %s\n", xpm.c_str(), SDL_GetError());
    }
    // SDL accepts null here, so failures need no separate way out.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(grid);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xpm-to-png FOLDER FILE.xpm...\n");
        return 2;
    }
    for (int index = 2; index < argc; ++index) {
        // Stops at the first failure; files already written stay.
        if (!convert(argv[index], argv[1])) {
            return 1;
        }
    }
}
