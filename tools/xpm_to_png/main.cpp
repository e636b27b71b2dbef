// Build step: turns one XPM pixel grid into a PNG.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xpm-to-png IN.xpm OUT.png\n");
        return 2;
    }
    SDL_Surface* grid = IMG_Load(argv[1]);
    SDL_Surface* rgba = grid ? SDL_ConvertSurfaceFormat(grid, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    const bool saved = rgba && IMG_SavePNG(rgba, argv[2]) == 0;
    if (!saved) {
        std::fprintf(stderr, "%s: %s\n", argv[1], SDL_GetError());
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(grid);
    return saved ? 0 : 1;
}
