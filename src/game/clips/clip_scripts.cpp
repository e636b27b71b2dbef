#include "game/clips/clip_scripts.h"

#include <vector>

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"

namespace morvane {
namespace {

struct ClipScript {
    std::string_view symbol;
    int frame;
    void (*run)(Clip& clip);
};

/// Plays on from a frame between the two, so that like clips do not move in step.
template <int first, int last>
void playFromRandomFrame(Clip& clip) {
    clip.gotoAndPlay(whole(randomBetween(first, last + 1)));
}

/// Three times in four the broken tile goes on smouldering, and skips its short circuit.
void mostlyRestart(Clip& clip) {
    if (randomUnit() > 0.25) {
        clip.gotoAndPlay(1);
    }
}

const std::vector<ClipScript> CLIP_SCRIPTS = {
    {"CrowStandingAnimation_16", 2, playFromRandomFrame<0, 89>},
    {"ElectricBrokenTile", 1, playFromRandomFrame<0, 19>},
    {"ElectricBrokenTile", 23, mostlyRestart},
    {"EyeAnimation_193", 1, playFromRandomFrame<1, 60>},
    {"SlimeParticle", 1, playFromRandomFrame<0, 39>},
};

}  // namespace

void installClipScripts() {
    for (const ClipScript& script : CLIP_SCRIPTS) {
        library::setFrameScript(script.symbol, script.frame, script.run);
    }
}

}  // namespace morvane
