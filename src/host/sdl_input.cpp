/*
 * Translates SDL's events into touches and key signals on a stage. Mouse and finger positions
 * become window points first and then pass through one routine that maps them to the screen. A
 * press records its stage by weak pointer, under the finger's id or the key's code. The release
 * goes to that recorded stage, even if another is passed in by then, and is dropped if the stage
 * no longer exists.
 */
#include "host/sdl_input.h"

#include <utility>

#include "host/sdl_window.h"

namespace morvane {
namespace {

constexpr int MOUSE_FINGER = 0;

/// A run of SDL's key codes and the virtual-key code of its first key.
struct KeyRange {
    SDL_Keycode first;
    SDL_Keycode last;
    int code;
};

constexpr KeyRange KEY_RANGES[] = {
    {SDLK_ESCAPE, SDLK_ESCAPE, KEY_BACK},
    {SDLK_AC_BACK, SDLK_AC_BACK, KEY_BACK},
    {SDLK_SPACE, SDLK_SPACE, 32},
    {SDLK_LEFT, SDLK_LEFT, 37},
    {SDLK_UP, SDLK_UP, 38},
    {SDLK_RIGHT, SDLK_RIGHT, 39},
    {SDLK_DOWN, SDLK_DOWN, 40},
    {SDLK_a, SDLK_z, 65},
    {SDLK_KP_1, SDLK_KP_9, 97},
    {SDLK_F1, SDLK_F12, 112},
};

/// 0 for a key that the game has no use for.
int virtualKey(SDL_Keycode key) {
    for (const KeyRange& range : KEY_RANGES) {
        if (key >= range.first && key <= range.last) {
            // Codes run in step on both sides: SDLK_c lies 2 past SDLK_a, so it gives 65 + 2 = 67.
            return range.code + (key - range.first);
        }
    }
    return 0;
}

Vec2 pointOf(const auto& event) {
    return {static_cast<double>(event.x), static_cast<double>(event.y)};
}

// The downcast holds because only stages are put into the owner maps. Null if the stage is gone or
// none was recorded.
std::shared_ptr<Stage> lockStage(const std::weak_ptr<DisplayObject>& owner) {
    return std::static_pointer_cast<Stage>(owner.lock());
}

}  // namespace

void SdlInput::deliver(const SDL_Event& event, Stage& stage) {
    const auto finger = [&](TouchType type) {
        // SDL reports fingers as fractions of the window: 0.5 across a window 800 wide is 400.
        const Vec2 size = window.size();
        // Cut to 24 bits the id fits an int, and the added 1 keeps it off the mouse's 0.
        const int id = MOUSE_FINGER + 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFFFF);
        touch(type, id, {event.tfinger.x * size.x, event.tfinger.y * size.y}, stage);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                touch(down ? TouchType::Begin : TouchType::End, MOUSE_FINGER, pointOf(event.button),
                      stage);
            }
            break;
        case SDL_MOUSEMOTION:
            mouse = pointOf(event.motion);
            touch(TouchType::Move, MOUSE_FINGER, *mouse, stage);
            break;
        case SDL_FINGERDOWN:
            finger(TouchType::Begin);
            break;
        case SDL_FINGERMOTION:
            finger(TouchType::Move);
            break;
        case SDL_FINGERUP:
            finger(TouchType::End);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key, stage);
            break;
        default:
            break;
    }
}

bool SdlInput::wantsHand(Stage& stage) const {
    const DisplayObject* object = mouse ? &stage.targetAt(window.toScreen(*mouse)) : nullptr;
    // Climbs from the object hit, so a plain picture inside a button still counts as the button.
    while (object && !object->handCursor && !object->isButton()) {
        object = object->parent();
    }
    return object != nullptr;
}

void SdlInput::touch(TouchType type, int id, Vec2 windowPoint, Stage& stage) {
    const Vec2 at = window.toScreen(windowPoint);
    if (type == TouchType::Begin) {
        fingers[id] = stage.weak_from_this();
        stage.touchBegin(id, at);
        return;
    }
    // A mouse that moves with no button down has no entry; the lookup makes an empty one, and the
    // erase below removes it again.
    const auto owner = lockStage(fingers[id]);
    if (owner && type == TouchType::Move) {
        owner->touchMove(id, at);
        return;
    }
    fingers.erase(id);
    // `owner` is a shared pointer, so the stage lives until its listeners return, even if they let
    // go of it.
    if (owner) {
        owner->touchEnd(id, at);
    }
}

void SdlInput::key(const SDL_KeyboardEvent& event, Stage& stage) {
    const int code = virtualKey(event.keysym.sym);
    if (code == 0) {
        return;
    }
    if (event.repeat) {
        // A key held through a level's start or a death takes hold again by its repeats.
        if (code != KEY_BACK && keys[code].lock().get() == &stage) {
            stage.keyDown.emit(code);
        }
    } else if (event.type == SDL_KEYDOWN) {
        // The release swaps this entry for an empty one, so a second release without a press emits
        // nothing.
        keys[code] = stage.weak_from_this();
        stage.keyDown.emit(code);
    } else if (const auto owner = lockStage(std::exchange(keys[code], {}))) {
        owner->keyUp.emit(code);
    }
}

}  // namespace morvane
