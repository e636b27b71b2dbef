#include "game/clips/clip_scripts.h"

#include <vector>

#include "engine/assets/library.h"

namespace morvane {
namespace {

struct ClipScript {
    std::string_view symbol;
    int frame;
    void (*run)(Clip& clip);
};

const std::vector<ClipScript> CLIP_SCRIPTS = {};

}  // namespace

void installClipScripts() {
    for (const ClipScript& script : CLIP_SCRIPTS) {
        library::setFrameScript(script.symbol, script.frame, script.run);
    }
}

}  // namespace morvane
