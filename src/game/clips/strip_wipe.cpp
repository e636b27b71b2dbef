#include "game/clips/strip_wipe.h"

#include "game/utils.h"

namespace morvane {
namespace {

constexpr int TICKS = 12;
constexpr std::chrono::milliseconds TICK_INTERVAL{40};

}  // namespace

void startStripWipe(Clip& clip, Wipe wipe) {
    std::vector<ClipPtr> strips;
    for (const DisplayPtr& child : clip.children()) {
        if (const ClipPtr strip = std::dynamic_pointer_cast<Clip>(child)) {
            strip->stop();
            strip->visible = wipe == Wipe::In;
            strips.push_back(strip);
        }
    }
    // The clip holds the timer, so it ends with the clip or with the next wipe.
    clip.scriptSubscription =
        Utils::platform->clock.every(TICK_INTERVAL, [&clip, strips, next = 0]() mutable {
            if (next < std::ssize(strips)) {
                strips[next]->visible = true;
                strips[next]->play();
            }
            if (++next == TICKS) {
                clip.scriptSubscription.cancel();
            }
        });
}

}  // namespace morvane
