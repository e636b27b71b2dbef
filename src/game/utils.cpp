/*
 * Sizes the logical screen and resets the state that the game shares. Init needs width and height
 * to be set beforehand.
 */
#include "game/utils.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "game/game_utils/save_manager.h"

namespace morvane {
namespace {

constexpr double MAX_SCALE = 10;
constexpr int MIN_WIDTH = 320;  // game pixels
constexpr int MIN_HEIGHT = 200;
constexpr int MAX_SIZE = 4;

}  // namespace

void Utils::Init() {
    GFX_SCALE = EvaluateGfxScale();
    GFX_INV_SCALE = 1 / GFX_SCALE;
    SCREEN_WIDTH = width;
    SCREEN_HEIGHT = height;
    WIDTH = whole(width * GFX_INV_SCALE);
    HEIGHT = whole(height * GFX_INV_SCALE);
    Slot = {};
}

// For 1280x720 the width allows 4, as 1280 / 4 = 320, but 720 / 4 = 180 is too low, so the height
// loop goes down to 3. The lower bounds keep the result at 0.25 or more even for a size of zero,
// so Init can divide by it.
double Utils::EvaluateGfxScale() {
    double scale = MAX_SCALE;
    while (whole(width / scale) < MIN_WIDTH && scale > 0.25) {
        scale -= 0.25;
    }
    while (whole(height / scale) < MIN_HEIGHT && scale > 0.5) {
        scale -= scale > 2 ? 1 : 0.5;
    }
    return scale;
}

void Utils::Reset() {
    IS_IPAD = IS_IPHONE_X = IS_ON_WINDOWS = false;
    gameMovie = world = topWorld = rootMovie = nullptr;
    rootStage = nullptr;
    m_world = nullptr;
    platform = nullptr;
    PlayerLifes = 1;
    PlayerItems = 0;
    PauseOn = MOUTH_ON = IsEvent = AdsOn = CROSS_PROMOTION_SHOWN = false;
    AdsCounter = -1;
}

void Utils::AddLife(int amount) {
    // A negative amount takes size away: 1 - 2 stops at 0, and 3 + 2 stops at 4.
    PlayerLifes = std::clamp(PlayerLifes + amount, 0, MAX_SIZE);
}

void Utils::ResetGameplay() {
    PlayerLifes = 1;
}

void Utils::SetRate() {
    Slot.gameVariables[GameSlot::VARIABLE_RATE_GAME] = 1;
    SaveManager::SaveGameVariables();
}

}  // namespace morvane
