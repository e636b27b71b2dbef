// The time between two dates.
#pragma once

#include "engine/platform/clock.h"

namespace morvane {

class TimeSpan {
public:
    static constexpr double MILLISECONDS_IN_HOUR = 3600000;

    /// Negative if `to` lies before `from`.
    static TimeSpan fromDates(Date from, Date to) { return TimeSpan(to - from); }

    double totalHours() const { return static_cast<double>(span.count()) / MILLISECONDS_IN_HOUR; }

private:
    explicit TimeSpan(std::chrono::milliseconds span) : span(span) {}

    std::chrono::milliseconds span;
};

}  // namespace morvane
