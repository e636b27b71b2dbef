#include "game/clips/clip_scripts.h"

#include <vector>

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/clips/strip_wipe.h"
#include "game/levels/collisions/lightning_bolts.h"
#include "game/utils.h"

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

void restart(Clip& clip) {
    clip.gotoAndPlay(1);
}

/// A bolt's bars stop once full and wait for it to fire, or a pause on that frame would skip the
/// strike.
void waitForTheStrike(Clip& bar) {
    bar.stop();
}

/// The title slime's eyes have two idle loops, and enter either of them somewhere near its start.
void pickIdleLoop(Clip& clip) {
    if (randomUnit() > 0.5) {
        playFromRandomFrame<1, 60>(clip);
    } else {
        playFromRandomFrame<90, 119>(clip);
    }
}

template <Wipe wipe>
void stripWipe(Clip& clip) {
    startStripWipe(clip, wipe);
}

void linkToMakersSite(Clip& clip) {
    clip.handCursor = true;
    clip.scriptSubscription =
        clip.onClick([] { Utils::platform->browser.open(Utils::platform->addresses.site); });
}

const std::vector<ClipScript> CLIP_SCRIPTS = {
    {"CrowStandingAnimation_16", 2, playFromRandomFrame<0, 89>},
    {"ElectricBrokenTile", 1, playFromRandomFrame<0, 19>},
    {"ElectricBrokenTile", 23, mostlyRestart},
    {"EyeAnimation_193", 1, playFromRandomFrame<1, 60>},
    {"LightningBar", LIGHTNING_BARS_FULL, waitForTheStrike},
    {"LightningHorBar", LIGHTNING_BARS_FULL, waitForTheStrike},
    {"LogoAnim_412", 1, playFromRandomFrame<1, 45>},
    {"LogoAnim_412", 69, restart},
    {"SlimeParticle", 1, playFromRandomFrame<0, 39>},
    {"SlimeSplashEyes_409", 1, pickIdleLoop},
    {"SlimeSplashEyes_409", 89, restart},
    {"SlimeSplashEyes_409", 167, restart},
    {"SquaresPanelDownTopIn", 1, stripWipe<Wipe::In>},
    {"SquaresPanelDownTopOut", 1, stripWipe<Wipe::Out>},
    {"SquaresPanelTopDownIn", 1, stripWipe<Wipe::In>},
    {"SquaresPanelTopDownOut", 1, stripWipe<Wipe::Out>},
    {"TapToPlay", 74, restart},
    {"TavroskLink", 1, linkToMakersSite},
};

}  // namespace

void installClipScripts() {
    for (const ClipScript& script : CLIP_SCRIPTS) {
        library::setFrameScript(script.symbol, script.frame, script.run);
    }
}

}  // namespace morvane
