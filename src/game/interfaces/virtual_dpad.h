// The touch controls of a running level: a direction pad, jump, and down or fire.
#pragma once

#include <array>
#include <vector>

#include "engine/display/clip.h"

namespace morvane {

class Level;

class VirtualDPad {
public:
    /// Which buttons a tutorial makes blink.
    static constexpr int TUTORIAL_MOVE = 1;
    static constexpr int TUTORIAL_JUMP = 2;
    static constexpr int TUTORIAL_DOWN = 4;
    static constexpr int TUTORIAL_FIRE = 7;

    explicit VirtualDPad(Level& level);
    ~VirtualDPad() { deleteVirtualDPad(); }

    void update();
    /// Keeps the buttons of tutorial `id` blinking for a few frames more.
    void updateTutorial(int id);
    void deleteVirtualDPad();

private:
    using Input = void (Level::*)();

    std::array<Clip*, 5> buttons() const;
    void layOut();
    void connect(Clip& button, Input press, Input release);
    void listen(DisplayObject& source, TouchType type,
                std::function<void(const TouchEvent&)> handler);
    void steer(const TouchEvent& touch);
    void releaseDirection(const TouchEvent& touch);
    void showDownOrFire();
    void blinkTutorial();
    void blink(Clip& button);

    Level& level;
    ClipPtr container;
    ClipPtr leftButton;
    ClipPtr rightButton;
    ClipPtr jumpButton;
    ClipPtr downButton;
    ClipPtr fireButton;
    std::vector<Subscription> listeners;
    int TUTORIAL_ID = 0;
    int tutorial_counter_1 = 0;  // frames left before the blinking stops
    int tutorial_counter_2 = 0;  // frames since the last blink
};

}  // namespace morvane
