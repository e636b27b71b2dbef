// Runs the real game with no window, a frame at a time. The tools and the tests share it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/stage.h"
#include "engine/render/renderer.h"
#include "game/game.h"
#include "headless/headless_services.h"
#include "host/curl_http.h"
#include "host/local_games_service.h"
#include "host/sdl_image_decoder.h"
#include "host/surroundings.h"

namespace morvane {

class Hero;
class Level;
class Main;

/// A set of held keys: `Key::Right | Key::Jump`.
using Keys = unsigned;

struct Key {
    enum : Keys { None = 0, Left = 1, Right = 2, Jump = 4, Down = 8, Fire = 16, Back = 32 };

    /// By its name in a script ("left"); `None` if there is no such key.
    static Keys named(std::string_view name);
};

struct DriverOptions {
    int width = 1280;  // device pixels
    int height = 720;
    DeviceKind device = DeviceKind::Desktop;
    /// The level to start in; with 0 the game starts as it does for a player.
    int level = 0;
    /// Played in place of that level's own map.
    std::filesystem::path map;
    std::uint64_t seed = 1;
    /// Draws every frame, not only for shots.
    bool draw = false;
    /// A store that outlives the driver, in place of a fresh one.
    Store* store = nullptr;
    /// The desktop's games service, with its achievements screen, in place of the scripted one.
    bool localGames = false;
    std::string language = "en";
    Addresses addresses;
};

/// Only one may exist at a time. Unless it is given an address it starts no thread.
/// Broken art or maps throw `AssetError`.
class Driver {
public:
    explicit Driver(const DriverOptions& options = {});
    ~Driver();

    /// Runs that many frames with exactly these keys held. They stay down afterwards.
    void frames(int count, Keys held = Key::None);
    /// One frame whose scene is drawn as it runs. Any other frame's scene is drawn when someone
    /// looks, by when its clips have moved a frame on.
    void drawnFrame(Keys held = Key::None);
    /// Runs until `done`, at most `limit` frames. Returns how many it took, or -1.
    int framesUntil(const std::function<bool()>& done, int limit, Keys held = Key::None);
    /// Presses and releases keys so that exactly these are down. Takes no frame, like all input.
    void hold(Keys held);
    /// A key down and up, by its code.
    void pressKey(int keyCode);

    /// A finger down and up, in device pixels. For several fingers, feed `stage()` itself.
    void tap(Vec2 at);
    /// Taps the visible object at that instance name or dotted path. Throws if there is none.
    void press(std::string_view name);
    /// That object, the topmost of several, or null.
    DisplayObject* findVisible(std::string_view name) const;
    /// Its middle, in device pixels. Throws if there is none.
    Vec2 centerOf(std::string_view name) const;

    /// Cuts to a level with no fade; the next frame is its first update.
    void startLevel(int number, const std::filesystem::path& map = {});
    /// Carries the slime there and keeps it there, out of harm's way, for the camera to follow.
    void holdHeroAt(Vec2 place);
    /// Delivers answers until no HTTP request is open, running no frame. Gives up on a silent
    /// server.
    void awaitHttp();

    /// The screen as it is now, at the canvas's size.
    const Surface& render();
    /// Saves it as a PNG of the device's size.
    void shot(const std::filesystem::path& file);

    /// The names of the effects started since the last call.
    std::vector<std::string> takeSounds();
    /// The state after the last frame as one JSON object. It takes the sounds.
    std::string traceLine();

    int frameCount() const { return frame; }
    /// The stage that shows and takes input: the game's, unless the achievements screen is open.
    Stage& stage() const { return localGames.screen() ? *localGames.screen() : *theStage; }
    Game& game();
    /// Null outside a level.
    Level* currentLevel();
    /// These two throw outside a level.
    Level& level();
    Hero& hero();

    RecordingAudio audio;
    MemoryStore store;
    FixedClock clock;
    ScriptedGamesService games;
    RecordingBrowser browser;
    bool quitRequested = false;

private:
    void step();
    void beforeScreen(Screen next);
    /// The game's source of stages, but with the map on trial for the level started with it.
    ClipPtr stageFor(int level, std::string_view stageSymbol, bool sewerLevel);

    const DriverOptions options;
    CurlHttp http;
    SdlImageDecoder images;
    LocalGamesService localGames;
    Platform platform;
    std::shared_ptr<Stage> theStage;
    Renderer renderer;
    std::unique_ptr<Main> main;
    Subscription soundListener;
    Subscription screenListener;

    int frame = 0;
    Keys down = Key::None;
    std::vector<std::string> sounds;
    /// Of the running level, as its stage was built; `Utils::CurrentLevel` moves on as soon as it
    /// is won.
    int levelNumber = 0;
    int mappedLevel = 0;
    std::filesystem::path mapFile;
};

}  // namespace morvane
