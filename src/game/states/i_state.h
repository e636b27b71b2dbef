// What every screen and every fade is to `Game`.
#pragma once

namespace morvane {

class Game;

/// A screen ends each of the three operations with the callback of `Game` that bears its name.
class IState {
public:
    virtual ~IState() = default;

    /// Builds its display and starts.
    virtual void enterState(Game& game) = 0;
    /// One frame.
    virtual void updateState(Game& game) = 0;
    /// Removes its display and releases what it holds.
    virtual void exitState(Game& game) = 0;
};

}  // namespace morvane
