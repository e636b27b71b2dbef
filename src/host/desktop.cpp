/*
 * Runs the game in an SDL window: one object owns the window, the input, the services and the
 * stage, and its loop handles events, polls the services, steps the stage in front and paints it.
 * That stage is the achievements screen while it is open, otherwise the game's. Out of the
 * foreground the loop keeps turning, but timers and stages stand still, and painting waits for an
 * expose or size event.
 */
#include "host/desktop.h"

#include <thread>
#include <utility>

#include "engine/assets/library.h"
#include "engine/display/bitmap.h"
#include "engine/render/renderer.h"
#include "game/main.h"
#include "host/curl_http.h"
#include "host/file_store.h"
#include "host/frame_pacer.h"
#include "host/local_games_service.h"
#include "host/sdl_audio.h"
#include "host/sdl_image_decoder.h"
#include "host/sdl_input.h"
#include "host/sdl_window.h"
#include "host/system_services.h"

namespace morvane {
namespace {

using std::chrono::steady_clock;

constexpr int ICON_ZOOM = 4;

void setIcon(SdlWindow& window) {
    const ClipPtr picture = makeClip("WindowIcon");
    const int side = static_cast<int>(picture->width()) * ICON_ZOOM;
    BitmapData icon(side, side, /*transparent=*/true);
    icon.draw(*picture, Matrix::scaling(ICON_ZOOM, ICON_ZOOM));
    window.setIcon(icon.surface());
}

class Desktop {
public:
    explicit Desktop(const DesktopOptions& options)
        : window(options.width, options.height, options.fullscreen),
          store(options.dataFolder),
          stage(std::make_shared<Stage>(window.screenWidth(), window.screenHeight())),
          platform{.audio = audio,
                   .store = store,
                   .http = http,
                   .images = images,
                   .games = games,
                   .clock = clock,
                   .browser = browser,
                   .device = describeDevice(options.device, stage->stageWidth, stage->stageHeight),
                   .addresses = configuredAddresses(),
                   .quit = [this] { running = false; }} {
        platform.device.language = systemLanguage();
        setIcon(window);
    }

    void run() {
        const Main main(platform, stage);
        FramePacer pacer(steady_clock::now());
        while (running) {
            for (SDL_Event event; SDL_PollEvent(&event);) {
                handle(event);
            }
            http.poll();
            // Only this opens or closes the achievements screen, so front() stays the same for the
            // rest of the frame.
            games.poll();
            if (inForeground) {
                // Rounded up, 33,333,333 ns become 33,334 µs, so the timers are never given less
                // than a frame.
                clock.runTimers(
                    std::chrono::ceil<std::chrono::microseconds>(FramePacer::FRAME_TIME));
                front().tick();
                window.showHand(input.wantsHand(front()));
            }
            // The exchange stands first so that the flag is cleared in the foreground too; after
            // the || it would be skipped there and cause a needless paint later.
            if (std::exchange(exposed, false) || inForeground) {
                window.show(renderer.render(front()));
            }
            std::this_thread::sleep_until(pacer.next(steady_clock::now()));
        }
    }

private:
    /// The game waits while the games service shows a screen of its own.
    Stage& front() { return games.screen() ? *games.screen() : *stage; }

    void handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT) {
            running = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindow(event.window);
        } else {
            input.deliver(event, front());
        }
    }

    void handleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                setForeground(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                setForeground(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                // A window can come back without the keyboard, so the focus decides.
                setForeground(SDL_GetKeyboardFocus() != nullptr);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                exposed = true;
                break;
            default:
                break;
        }
    }

    // Losing the focus and being minimised may both arrive for one change, so a signal goes out
    // only when the state turns. The game's own stage gets it, even behind the achievements
    // screen.
    void setForeground(bool foreground) {
        if (std::exchange(inForeground, foreground) != foreground) {
            (foreground ? stage->activate : stage->deactivate).emit();
        }
    }

    // Members are made in this order, whatever the constructor's list says: input needs the
    // window, games the store, and platform the services and the stage, so each stays below what
    // it uses.
    SdlWindow window;
    SdlInput input{window};
    SdlAudio audio{assetFolder() / "audio"};
    FileStore store;
    CurlHttp http;
    SdlImageDecoder images;
    LocalGamesService games{store};
    SystemClock clock;
    SystemBrowser browser;
    std::shared_ptr<Stage> stage;
    Platform platform;
    Renderer renderer;

    bool running = true;
    bool inForeground = true;
    /// The window must be painted even though the game stands still.
    bool exposed = false;
};

}  // namespace

void runOnDesktop(const DesktopOptions& options) {
    // Comes before Desktop, whose constructor already makes a clip for the icon.
    library::load(assetFolder() / "art");
    Desktop(options).run();
}

}  // namespace morvane
