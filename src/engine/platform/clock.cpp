/*
 * Holds each timer only weakly: the returned subscription owns it, so dropping that ends the
 * ticks, and the next run clears the dead entry.
 */
#include "engine/platform/clock.h"

namespace morvane {

Subscription Clock::every(std::chrono::milliseconds interval, std::function<void()> tick) {
    auto timer = std::make_shared<Timer>(Timer{interval, {}, std::move(tick)});
    timers.push_back(timer);
    return Subscription(std::move(timer));
}

void Clock::runTimers(std::chrono::microseconds elapsed) {
    std::erase_if(timers, [](const auto& entry) { return entry.expired(); });
    // A tick may add or drop timers, so the loop walks a copy.
    const auto snapshot = timers;
    for (const auto& entry : snapshot) {
        const auto timer = entry.lock();
        if (!timer) {
            continue;
        }
        timer->waited += elapsed;
        if (timer->waited >= timer->interval) {
            // Ticks missed in a stall are not made up for.
            timer->waited %= timer->interval;
            timer->tick();
        }
    }
}

}  // namespace morvane
