// The date and time, and repeating timers that fire between frames.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/signal.h"

namespace morvane {

using Date = std::chrono::sys_time<std::chrono::milliseconds>;

class Clock {
public:
    virtual ~Clock() = default;

    virtual Date now() const = 0;

    /// Calls `tick` once in every `interval`, from one interval on, while the result is held.
    Subscription every(std::chrono::milliseconds interval, std::function<void()> tick);

    /// For the host, between frames: lets that much time pass for the timers.
    void runTimers(std::chrono::microseconds elapsed);

private:
    struct Timer {
        std::chrono::microseconds interval;
        std::chrono::microseconds waited;
        std::function<void()> tick;
    };

    std::vector<std::weak_ptr<Timer>> timers;
};

}  // namespace morvane
