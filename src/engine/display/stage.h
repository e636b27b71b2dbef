// The top of the display tree, in device pixels. The host feeds it input; the game listens.
#pragma once

#include <map>

#include "engine/display/clip.h"

namespace morvane {

/// Keys go by their Windows virtual-key codes; the back key has this one.
constexpr int KEY_BACK = 0x01000016;

/// Make it with `std::make_shared`, like every display object.
class Stage : public Clip {
public:
    Stage(int width, int height) : stageWidth(width), stageHeight(height) {}

    const int stageWidth;
    const int stageHeight;

    /// Device pixels to one pixel of the canvas that the frame is drawn on, and that the host
    /// enlarges to the window. The game keeps it at its own scale to draw at game-pixel size.
    double canvasScale = 1;

    Signal<int> keyDown;
    Signal<int> keyUp;
    Signal<> activate;
    Signal<> deactivate;
    Signal<> enterFrame;

    /// One frame: `enterFrame`, then the playing clips advance.
    void tick();

    // Touch events go to their target and then up through its parents to the stage. Out goes to
    // the objects that a finger has left. Tap follows End, unless the finger went down or came up
    // on a button and the other on something else.
    void touchBegin(int id, Vec2 at);
    void touchMove(int id, Vec2 at);
    void touchEnd(int id, Vec2 at);

    /// What a finger at that point would touch; the stage itself if nothing.
    DisplayObject& targetAt(Vec2 at);

private:
    struct Finger {
        std::weak_ptr<DisplayObject> began;
        bool beganOnButton = false;
        std::weak_ptr<DisplayObject> over;
    };

    DisplayPtr follow(int id, Vec2 at);
    static void dispatch(const TouchEvent& event, const DisplayObject* stillOver = nullptr);

    std::map<int, Finger> fingers;
};

}  // namespace morvane
