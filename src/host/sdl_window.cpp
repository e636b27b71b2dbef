/*
 * Opens the game's window and shows finished canvases in it, centred and as large as fits without
 * distortion. The video subsystem is the first member, so it starts before the window, renderer,
 * texture and cursor exist and shuts down after they are released. One fitting rule serves both
 * drawing and the mapping of pointer positions, so a click lands on what is seen under it. A
 * missing display, window, renderer or texture is reported by an exception that carries SDL's own
 * message.
 */
#include "host/sdl_window.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/math/scalar.h"
#include "engine/render/surface.h"

namespace morvane {
namespace {

constexpr const char* TITLE = "Morvane 2";
constexpr int MIN_VSYNC_RATE = 50;  // Hz; waiting for a slower monitor would slow the game down

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlWindow::Video::Video() {
    // Left to choose, SDL would settle for a window that nobody can see.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    // Mouse and fingers each report for themselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL reads this when a texture is created, so it must be set before the first `show`.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("no display");
    }
    // An input method would keep the letter keys for itself.
    SDL_StopTextInput();
}

SdlWindow::Video::~Video() {
    // This ends all of SDL, not just video, so other users of SDL have to finish before the window
    // goes.
    SDL_Quit();
}

SdlWindow::SdlWindow(int wantedWidth, int wantedHeight, bool fullscreen)
    : width(wantedWidth), height(wantedHeight) {
    // Zeroed so that a failed query leaves the refresh rate at 0, which turns vsync off below.
    SDL_DisplayMode desktop{};
    // The query comes first in the condition because a plain window needs the refresh rate too.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && fullscreen) {
        width = desktop.w;
        height = desktop.h;
    }
    window.reset(
        SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_ALLOW_HIGHDPI |
                             (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE)));
    if (!window) {
        fail("cannot open a window");
    }
    const bool vsync = desktop.refresh_rate >= MIN_VSYNC_RATE;
    renderer.reset(SDL_CreateRenderer(window.get(), -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) {
        fail("cannot draw in the window");
    }
    handCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
}

void SdlWindow::setIcon(Surface& picture) {
    // The surface borrows the picture's pixels. SDL copies the icon, so neither has to outlive the
    // call.
    const SdlHandle<SDL_Surface, SDL_FreeSurface> icon(
        SDL_CreateRGBSurfaceWithFormatFrom(picture.row(0), picture.width(), picture.height(), 32,
                                           picture.pitch(), SDL_PIXELFORMAT_ARGB8888));
    SDL_SetWindowIcon(window.get(), icon.get());
}

void SdlWindow::show(const Surface& canvas) {
    int columns = 0;
    int rows = 0;
    // Before the first frame the size stays 0 by 0, so the comparison below creates the texture;
    // later a changed canvas size replaces it.
    if (texture) {
        SDL_QueryTexture(texture.get(), nullptr, nullptr, &columns, &rows);
    }
    if (columns != canvas.width() || rows != canvas.height()) {
        texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_XRGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, canvas.width(),
                                        canvas.height()));
        if (!texture) {
            fail("cannot draw in the window");
        }
    }
    SDL_UpdateTexture(texture.get(), nullptr, canvas.row(0), canvas.pitch());

    // Counted in pixels, which on a high-density display can be more than the window units of
    // `size`.
    SDL_GetRendererOutputSize(renderer.get(), &columns, &rows);
    const Rect area = fitInto({static_cast<double>(columns), static_cast<double>(rows)});
    const SDL_Rect target{nearest(area.x), nearest(area.y), nearest(area.width),
                          nearest(area.height)};
    // The copy covers only `target`; without clearing, the bars beside it would not be painted.
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &target);
    SDL_RenderPresent(renderer.get());
}

void SdlWindow::showHand(bool hand) {
    // A hand cursor that could not be created is no error: the default one stands in.
    SDL_Cursor* wanted = hand && handCursor ? handCursor.get() : SDL_GetDefaultCursor();
    if (wanted != SDL_GetCursor()) {
        SDL_SetCursor(wanted);
    }
}

Vec2 SdlWindow::size() const {
    int columns = 0;
    int rows = 0;
    SDL_GetWindowSize(window.get(), &columns, &rows);
    return {static_cast<double>(columns), static_cast<double>(rows)};
}

Vec2 SdlWindow::toScreen(Vec2 windowPoint) const {
    const Rect area = fitInto(size());
    // A 400x200 screen in an 800x600 window lies at (0, 100), doubled: point (400, 300) gives
    // (400, 200) * 0.5 = (200, 100). Points on the bars land outside the screen.
    return (windowPoint - area.topLeft()) * (width / area.width);
}

Rect SdlWindow::fitInto(Vec2 area) const {
    // The smaller ratio lets both sides fit.
    const double scale = std::min(area.x / width, area.y / height);
    return Rect::around(area / 2, width * scale / 2, height * scale / 2);
}

}  // namespace morvane
