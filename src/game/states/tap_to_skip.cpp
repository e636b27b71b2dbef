#include "game/states/tap_to_skip.h"

#include <utility>

#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

// So that a tap meant for the screen before does not skip this one too.
constexpr int TAP_GUARD = 15;  // updates

}  // namespace

void TapToSkip::listen(std::function<void()> leave) {
    leaveScreen = std::move(leave);
    tapListener = Utils::rootStage->onClick([this] { onClick(); });
}

void TapToSkip::onClick() {
    if (updateCount >= TAP_GUARD) {
        skip();
    }
}

void TapToSkip::skip() {
    if (!std::exchange(ALREADY_OUT, true)) {
        leaveScreen();
        SoundSystem::StopSound();
        SoundSystem::PlaySound("select");
    }
}

}  // namespace morvane
