/*
 * Sets up the shared state in `Utils`, measures the screen, picks the language and then runs the
 * game one step per stage frame. The constructor's order matters: `SharedState` fills `Utils`
 * first, and the frame listener comes last, when `theGame` exists for it to update. While the
 * application is in the background, frames pass without an update and the music is silent.
 */
#include "game/main.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/math/scalar.h"
#include "game/clips/clip_scripts.h"
#include "game/game.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

using Size = std::pair<int, int>;

// Window sizes that stand for a kind of device in the desktop mode.
constexpr Size NOTCHED_SIZES[] = {{812, 375},  {896, 414},  {1334, 621},
                                  {2016, 931}, {1792, 828}, {1344, 621}};
constexpr Size TABLET_SIZE{1024, 768};

constexpr double TABLET_DIAGONAL = 7;  // inches

void measureScreen(const Device& device, const Stage& stage) {
    Utils::width = stage.stageWidth;
    Utils::height = stage.stageHeight;
    Utils::IS_ON_WINDOWS = device.isDesktop;
    if (device.isDesktop) {
        const Size size{Utils::width, Utils::height};
        Utils::IS_IPHONE_X = std::ranges::count(NOTCHED_SIZES, size) > 0;
        Utils::IS_IPAD = size == TABLET_SIZE;
    }
    const double diagonal = (Vec2{device.resolutionX, device.resolutionY} / device.dpi).length();
    // Compared in rounded hundredths of an inch, so 6.996 inches becomes 700 and counts as 7.
    if (nearest(diagonal * 100) >= TABLET_DIAGONAL * 100) {
        Utils::IS_IPAD = !device.isDesktop;
    }
}

// Lower-cases first, so that "ZH-Hant" gives "_zh"; other languages, and an empty code, give
// "_en".
std::string languageSuffix(std::string code) {
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::tolower(c); });
    return code.starts_with("zh") ? "_zh" : "_en";
}

}  // namespace

Main::SharedState::SharedState(Platform& platform, const std::shared_ptr<Stage>& stage) {
    Utils::Reset();
    Utils::platform = &platform;
    Utils::rootStage = stage;
    Utils::rootMovie = makeClip();
    stage->addChild(Utils::rootMovie);
}

// Members are destroyed in reverse order, so this runs after the `Game` is gone and clears `Utils`
// behind it.
Main::SharedState::~SharedState() {
    Utils::rootMovie->removeFromParent();
    Utils::Reset();
}

Main::Main(Platform& platform, const std::shared_ptr<Stage>& stage) : sharedState(platform, stage) {
    listeners.push_back(stage->activate.subscribe([this] { activate(); }));
    listeners.push_back(stage->deactivate.subscribe([this] { deactivate(); }));
    measureScreen(platform.device, *stage);
    Utils::Lang = languageSuffix(platform.device.language);
    installClipScripts();
    theGame = std::make_unique<Game>();
    listeners.push_back(stage->enterFrame.subscribe([this] { onFrame(); }));
}

Main::~Main() = default;

void Main::onFrame() {
    if (active) {
        theGame->update();
        SoundSystem::Update();
    }
}

void Main::activate() {
    // `deactivate` kept the name, so without `force` `PlayMusic` would take this music for the one
    // already playing and return.
    SoundSystem::PlayLastMusic(/*force=*/true);
    active = true;
}

void Main::deactivate() {
    // A fade would stand still here, because `SoundSystem::Update` does not run while `active` is
    // false.
    SoundSystem::StopMusic(/*atOnce=*/true, /*keepName=*/true);
    active = false;
}

}  // namespace morvane
