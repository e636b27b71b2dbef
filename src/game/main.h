// The entry object: measures the device, makes the `Game` and drives it from the stage's frames.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/stage.h"

namespace morvane {

class Game;
struct Platform;

/// Only one may exist at a time. The symbol library must have been loaded.
class Main {
public:
    Main(Platform& platform, const std::shared_ptr<Stage>& stage);
    ~Main();

    Game& game() { return *theGame; }

private:
    /// Leaves nothing in `Utils` once the game has gone, however it went.
    struct SharedState {
        SharedState(Platform& platform, const std::shared_ptr<Stage>& stage);
        ~SharedState();
    };

    void onFrame();
    void activate();
    void deactivate();

    SharedState sharedState;
    std::unique_ptr<Game> theGame;
    std::vector<Subscription> listeners;
    /// False while the application is in the background.
    bool active = true;
};

}  // namespace morvane
