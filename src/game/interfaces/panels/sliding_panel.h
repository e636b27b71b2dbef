// A panel that drops in from above the screen over a white overlay, and leaves downward.
#pragma once

#include <string_view>

#include "engine/display/clip.h"

namespace morvane {

class SlidingPanel {
public:
    enum class Motion { Closed, Entering, Staying, Exiting };

    /// `container` and `overlay` are shared by the panels of a screen and must outlive them.
    SlidingPanel(std::string_view symbol, Clip& container, ClipPtr overlay);

    const ClipPtr clip;

    Motion motion() const { return state; }
    bool isStaying() const { return state == Motion::Staying; }

    void open();
    void close() { state = Motion::Exiting; }
    /// One frame of the slide, if there is one.
    void update();

    /// Hears the clicks on one of its buttons, but only while the panel rests.
    void onClick(std::string_view button, std::function<void()> handler);

private:
    double restingY() const;
    void slideIn();
    void slideOut();

    Clip& container;
    ClipPtr overlay;
    Motion state = Motion::Closed;
    std::vector<Subscription> clicks;
};

}  // namespace morvane
