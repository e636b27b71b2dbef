// The rule by which a player skips a screen that would otherwise end by itself.
#pragma once

#include <functional>

#include "engine/events/signal.h"

namespace morvane {

class TapToSkip {
public:
    /// From now on a tap anywhere calls `leave`, then cuts the last effect and plays `select`.
    void listen(std::function<void()> leave);
    void stopListening() { tapListener.cancel(); }

    /// Once in every update of the screen.
    void countUpdate() { ++updateCount; }
    int updates() const { return updateCount; }

    /// What a tap does: nothing in the first half second, and after that `skip`.
    void onClick();
    /// Skips however early it is. Only the first skip acts.
    void skip();

private:
    std::function<void()> leaveScreen;
    Subscription tapListener;
    int updateCount = 0;
    bool ALREADY_OUT = false;
};

}  // namespace morvane
