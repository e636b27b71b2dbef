// The local games service's list of achievements, on a stage of its own.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/display/stage.h"

namespace morvane {

class AchievementsScreen {
public:
    /// As large as the game's screen. `unlocked` holds identifiers.
    explicit AchievementsScreen(const std::set<std::string>& unlocked);

    Stage& stage() { return *ownStage; }
    /// By a tap or the back key.
    bool isDismissed() const { return dismissed; }

private:
    std::shared_ptr<Stage> ownStage;
    Subscription tapListener;
    Subscription keyListener;
    bool dismissed = false;
};

}  // namespace morvane
