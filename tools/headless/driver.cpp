/*
 * Builds the game on recording, scripted or local services and moves it on one frame at a time.
 * Input goes to the stage as signals at once, while time, HTTP answers and games-service answers
 * move only in a step, just before the stage ticks. The random seed, the fixed frame time and the
 * reseeding at each level make runs repeatable. Lookups by name search the stage that is showing,
 * and the trace reads the running level without advancing it. Deferred drawing, the random source
 * and the `Utils` values are shared by the whole process, so the constructor and destructor set
 * some of them in a fixed order.
 */
#include "headless/driver.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/assets/library.h"
#include "engine/display/bitmap.h"
#include "engine/math/random.h"
#include "engine/physics/physics_world.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/levels/stage_loader.h"
#include "game/main.h"
#include "game/sound_system.h"
#include "game/states/level_state.h"
#include "game/utils.h"

namespace morvane {
namespace {

// A thirtieth of a second, rounded up. Three frames make 100,002 microseconds, where 33,333 a
// frame would make 99,999 and fall just short of a tenth of a second.
constexpr std::chrono::microseconds FRAME_TIME{33'334};
constexpr std::chrono::seconds HTTP_PATIENCE{20};
constexpr int TAP_FINGER = 100;  // clear of those that a caller holds down

struct KeyBinding {
    Keys key;
    std::string_view name;
    int code;
};

// One table serves both the names in scripts and the codes sent to the stage. Its order is also
// the order in which keys that change together are sent.
constexpr KeyBinding KEY_BINDINGS[] = {
    {Key::Left, "left", Utils::KEY_LEFT},  {Key::Right, "right", Utils::KEY_RIGHT},
    {Key::Jump, "jump", Utils::KEY_UP},    {Key::Down, "down", Utils::KEY_DOWN},
    {Key::Fire, "fire", Utils::KEY_SPACE}, {Key::Back, "back", KEY_BACK},
};

// Climbs through the parents, as a visible object inside a hidden one does not show. Null ends the
// climb and counts as shown, so callers must test for null themselves.
bool isShown(const DisplayObject* object) {
    return !object || (object->visible && isShown(object->parent()));
}

// Goes from the last child to the first, because later children are drawn on top, and looks inside
// a visible clip before it considers the clip itself. The first match is therefore the topmost.
// Only when no child matches is the whole path tried from this clip.
DisplayObject* findShown(const Clip& clip, std::string_view path) {
    for (int index = clip.numChildren() - 1; index >= 0; --index) {
        const DisplayPtr& child = clip.children()[index];
        const auto* inner = dynamic_cast<const Clip*>(child.get());
        if (DisplayObject* found = inner && inner->visible ? findShown(*inner, path) : nullptr) {
            return found;
        }
        if (child->visible && child->name == path) {
            return child.get();
        }
    }
    // This lookup does not go through the visibility tests above, so the result and its parents
    // are checked here.
    DisplayObject* found = clip.findChild(path);
    return isShown(found) ? found : nullptr;
}

}  // namespace

Keys Key::named(std::string_view name) {
    const auto binding = std::ranges::find(KEY_BINDINGS, name, &KeyBinding::name);
    return binding == std::end(KEY_BINDINGS) ? Keys{None} : binding->key;
}

// The platform is handed the driver's own members, so these are declared before it and the game
// that uses them comes after. Art, drawing mode and seed are set before `Main` is built, so its
// construction already runs under them.
Driver::Driver(const DriverOptions& options)
    : options(options),
      localGames(options.store ? *options.store : store),
      platform{.audio = audio,
               .store = options.store ? *options.store : store,
               .http = http,
               .images = images,
               .games = options.localGames ? static_cast<GamesService&>(localGames) : games,
               .clock = clock,
               .browser = browser,
               .device = describeDevice(options.device, options.width, options.height),
               .addresses = options.addresses,
               .quit = [this] { quitRequested = true; }},
      theStage(std::make_shared<Stage>(options.width, options.height)) {
    platform.device.language = options.language;
    library::load(assetFolder() / "art");
    BitmapData::deferDrawing(!options.draw);
    seedRandom(options.seed);

    main = std::make_unique<Main>(platform, theStage);
    soundListener = SoundSystem::soundStarted.subscribe(
        [this](std::string_view name) { sounds.emplace_back(name); });
    screenListener = game().switching.subscribe([this](Screen next) { beforeScreen(next); });
    // Set before a level is started below, so that its stage too comes through `stageFor`.
    game().stageSource = [this](int level, std::string_view stageSymbol, bool sewerLevel) {
        return stageFor(level, stageSymbol, sewerLevel);
    };
    if (options.level != 0) {
        startLevel(options.level, options.map);
    }
}

// The game goes first, while the stage, the services and the subscriptions still exist. Then the
// shared drawing mode is put back for whatever runs next in the process.
Driver::~Driver() {
    main.reset();
    BitmapData::deferDrawing(false);
}

// Seeds again for each level, so its random numbers do not depend on how many the menus before it
// used up.
void Driver::beforeScreen(Screen next) {
    if (next == Screen::Level) {
        seedRandom(options.seed);
    }
}

ClipPtr Driver::stageFor(int level, std::string_view stageSymbol, bool sewerLevel) {
    levelNumber = level;
    // A map on trial stands in for the level that was started with it, not for those that follow,
    // and it need not end in an exit.
    if (level == mappedLevel && !mapFile.empty()) {
        // With a map given for level 3, a restart of level 3 loads the map again, while level 4
        // gets its shipped stage.
        return loadStage(mapFile, sewerLevel, /*needsExit=*/false);
    }
    return loadShippedStage(level, stageSymbol, sewerLevel);
}

// The map is noted before the cut, so that it is in place when the level asks for its stage. An
// empty path clears a map left from an earlier start.
void Driver::startLevel(int number, const std::filesystem::path& map) {
    mappedLevel = number;
    mapFile = map;
    Utils::CurrentLevel = number;
    Utils::ResetGameplay();
    game().cutTo(Screen::Level);
    // As at the end of the frame in which a fade switches screens: a run then plays the same
    // whichever way the level was reached.
    Clip::advanceAll();
}

void Driver::holdHeroAt(Vec2 place) {
    Hero& slime = hero();
    slime.animationManager.performAction(AnimationManager::BlockAction);
    slime.setActive(false);
    // Worked out once, before anything moves, so all bodies get the same shift and the slime keeps
    // its shape. From a middle of (100, 200) to a place of (160, 180) each moves by (60, -20).
    const Vec2 shift = place - slime.getMidPosition();
    for (Body* body : slime.heroBodies) {
        body->setPosition(body->position() + shift);
    }
    for (Body* eye : {slime.eye_1, slime.eye_2}) {
        eye->setPosition(eye->position() + shift);
    }
}

// Time and answers come before the tick, so the frame already sees them. The count goes up after
// it, so the first frame is number 1 in a trace.
void Driver::step() {
    clock.advance(FRAME_TIME);
    http.poll();
    games.poll();
    localGames.poll();
    stage().tick();
    ++frame;
    if (options.draw) {
        render();
    }
}

// The keys change even when the count is 0.
void Driver::frames(int count, Keys held) {
    hold(held);
    for (int i = 0; i < count; ++i) {
        step();
    }
}

// Drawing is deferred for the whole process, so it is switched on for this one frame and then put
// back to what the options ask for.
void Driver::drawnFrame(Keys held) {
    BitmapData::deferDrawing(false);
    frames(1, held);
    BitmapData::deferDrawing(!options.draw);
}

// Asks before each frame: if `done` holds at the start, the result is 0 and the keys are left
// alone. It is asked once more after the last frame, so with a limit of 3 success on the third
// frame returns 3, not -1.
int Driver::framesUntil(const std::function<bool()>& done, int limit, Keys held) {
    int count = 0;
    for (; !done(); ++count) {
        if (count == limit) {
            return -1;
        }
        frames(1, held);
    }
    return count;
}

// Sends only the differences, releases before presses. From right and jump (6) to right and fire
// (18), 6 & ~18 = 4 releases jump and 18 & ~6 = 16 presses fire, while right sends nothing.
void Driver::hold(Keys held) {
    const Keys before = std::exchange(down, held);
    for (const KeyBinding& binding : KEY_BINDINGS) {
        if (before & ~held & binding.key) {
            stage().keyUp.emit(binding.code);
        }
    }
    for (const KeyBinding& binding : KEY_BINDINGS) {
        if (held & ~before & binding.key) {
            stage().keyDown.emit(binding.code);
        }
    }
}

// Does not touch the set of held keys, so a key meant to stay down belongs in `hold`.
void Driver::pressKey(int keyCode) {
    stage().keyDown.emit(keyCode);
    stage().keyUp.emit(keyCode);
}

void Driver::tap(Vec2 at) {
    stage().touchBegin(TAP_FINGER, at);
    stage().touchEnd(TAP_FINGER, at);
}

void Driver::press(std::string_view name) {
    tap(centerOf(name));
}

DisplayObject* Driver::findVisible(std::string_view name) const {
    return findShown(stage(), name);
}

Vec2 Driver::centerOf(std::string_view name) const {
    const DisplayObject* object = findVisible(name);
    if (!object) {
        throw std::runtime_error("nothing named " + std::string(name) + " is visible");
    }
    // Measured in the coordinates of the stage that is showing, which are those that `tap` sends.
    return object->boundsIn(stage()).center();
}

// Polls before it first sleeps, so it returns at once when nothing is open. Running out of time is
// not an error: the caller goes on without the answers.
void Driver::awaitHttp() {
    using std::chrono::steady_clock;
    const auto limit = steady_clock::now() + HTTP_PATIENCE;
    for (http.poll(); http.isBusy() && steady_clock::now() < limit; http.poll()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

const Surface& Driver::render() {
    return renderer.render(stage());
}

void Driver::shot(const std::filesystem::path& file) {
    const Surface& canvas = render();
    Surface screen(options.width, options.height, false);
    for (int y = 0; y < screen.height(); ++y) {
        // Picks the nearest canvas pixel at or before each place, in whole numbers. From a canvas
        // 1920 wide to a screen 1280 wide, x = 3 reads column 3 * 1920 / 1280 = 4. As x stays
        // below the screen's width, the column stays inside the canvas.
        const std::uint32_t* source = canvas.row(y * canvas.height() / screen.height());
        for (int x = 0; x < screen.width(); ++x) {
            screen.row(y)[x] = source[x * canvas.width() / screen.width()];
        }
    }
    screen.savePng(file);
}

std::vector<std::string> Driver::takeSounds() {
    return std::exchange(sounds, {});
}

std::string Driver::traceLine() {
    // The ordered type keeps the keys as they are added here, so traces can be compared as text.
    // Outside a level a line ends after the sounds.
    nlohmann::ordered_json line{{"frame", frame},
                                {"screen", game().screenName()},
                                {"music", SoundSystem::LastMusicName},
                                {"sounds", takeSounds()}};
    if (const Level* running = currentLevel()) {
        const Hero& slime = *running->hero;
        const Vec2 middle = slime.getMidPosition();
        const Rect& camera = running->camera;
        line["level"] = levelNumber;
        line["x"] = middle.x;
        line["y"] = middle.y;
        line["w"] = slime.aabb.width;
        line["h"] = slime.aabb.height;
        line["size"] = Utils::PlayerLifes;
        line["state"] = static_cast<int>(slime.currentState);
        line["dead"] = slime.dead;
        line["items"] = Utils::PlayerItems;
        line["won"] = running->LEVEL_WON_FLAG;
        line["camera"] = {camera.x, camera.y, camera.width, camera.height};
    }
    return line.dump();
}

Game& Driver::game() {
    return main->game();
}

Level* Driver::currentLevel() {
    const auto* state = game().screenAs<LevelState>();
    // Null both on another screen and when the level state holds no level.
    return state ? state->level.get() : nullptr;
}

Level& Driver::level() {
    if (Level* running = currentLevel()) {
        return *running;
    }
    throw std::logic_error("no level is running");
}

Hero& Driver::hero() {
    return *level().hero;
}

}  // namespace morvane
