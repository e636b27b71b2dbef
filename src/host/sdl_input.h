// Turns SDL's mouse, touch and key events into the stage's. The mouse is one more finger.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/display/stage.h"

namespace morvane {

class SdlWindow;

class SdlInput {
public:
    explicit SdlInput(const SdlWindow& window) : window(window) {}

    /// Other kinds of event are ignored.
    void deliver(const SDL_Event& event, Stage& stage);
    /// Whether the mouse is over something that asks for the hand cursor.
    bool wantsHand(Stage& stage) const;

private:
    /// A finger or a key ends on the stage that it began on.
    using Owners = std::map<int, std::weak_ptr<DisplayObject>>;

    void touch(TouchType type, int id, Vec2 windowPoint, Stage& stage);
    void key(const SDL_KeyboardEvent& event, Stage& stage);

    const SdlWindow& window;
    std::optional<Vec2> mouse;  // in the window
    Owners fingers;
    Owners keys;
};

}  // namespace morvane
