#include "game/interfaces/panels/waving_title.h"

#include <string>

#include "engine/display/clip.h"
#include "engine/math/scalar.h"

namespace morvane {
namespace {

constexpr double WAVE_SPEED = 0.15;   // rad a frame
constexpr double LETTER_PHASE = 1.5;  // rad from one letter to the next
constexpr double LETTER_Y = -7;       // px
constexpr double WAVE_HEIGHT = 2;     // px to either side

}  // namespace

void waveTitle(const Clip& panel, double& sinCounter, int gapAfter) {
    sinCounter += WAVE_SPEED;
    if (sinCounter > 2 * PI) {
        sinCounter -= 2 * PI;
    }

    const Clip& title = panel.child("titleText");
    for (int k = 1; DisplayObject* letter = title.findChild("letter" + std::to_string(k)); ++k) {
        const int place = k > gapAfter ? k + 1 : k;
        letter->y = nearest(LETTER_Y + WAVE_HEIGHT * std::cos(sinCounter + LETTER_PHASE * place));
    }
}

}  // namespace morvane
