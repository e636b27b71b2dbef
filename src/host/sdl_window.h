// The window: shows the canvas enlarged, and maps its own points to the screen's.
#pragma once

#include <SDL.h>

#include "engine/math/rect.h"
#include "host/sdl_handle.h"

namespace morvane {

class Surface;

class SdlWindow {
public:
    /// Full screen takes the desktop's size. Throws `std::runtime_error` if there is no display.
    SdlWindow(int width, int height, bool fullscreen);

    /// The game's screen. A window of another shape gets black bars around it.
    int screenWidth() const { return width; }
    int screenHeight() const { return height; }

    void setIcon(Surface& picture);
    void show(const Surface& canvas);
    void showHand(bool hand);

    /// The window's own size at present.
    Vec2 size() const;
    Vec2 toScreen(Vec2 windowPoint) const;

private:
    struct Video {
        Video();
        ~Video();
    };

    /// Where the screen lies in an area of that size.
    Rect fitInto(Vec2 area) const;

    Video video;
    int width;
    int height;
    SdlHandle<SDL_Window, SDL_DestroyWindow> window;
    SdlHandle<SDL_Renderer, SDL_DestroyRenderer> renderer;
    SdlHandle<SDL_Texture, SDL_DestroyTexture> texture;
    SdlHandle<SDL_Cursor, SDL_FreeCursor> handCursor;
};

}  // namespace morvane
