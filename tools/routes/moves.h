// The short sequences of key presses that the search tries out.
#pragma once

#include <random>

#include "headless/driver.h"

namespace morvane {

/// Keys change only every this many frames, so that a person could press the same.
constexpr int FRAMES_PER_BEAT = 4;

class Move {
public:
    /// The first few numbers are the plain moves, in the order in which a player would try them;
    /// any higher one is made up from `seed`.
    Move(int number, unsigned seed);

    static constexpr int PLAIN_MOVES = 6;
    static constexpr int BEATS = 12;

    /// `toward` is the direction key that leads on along the way, or none.
    Keys keysAt(int beat, Keys toward, const Level& level);

private:
    enum class Style { Roll, Leap, Slide, Climb, Paddle, Fumble };
    enum class Steering { Toward, Left, Right, Straight };

    int roll(int sides) { return static_cast<int>(dice() % sides); }
    Keys steer(Steering steering, Keys toward) const;

    std::minstd_rand dice;
    Style style = Style::Roll;
    Steering before = Steering::Toward;
    Steering after = Steering::Toward;
    int turnAt = 0;  // beats, all three
    int actAt = 0;
    int actFor = BEATS;
    bool usesTongue = false;
    Keys last = Key::None;
};

}  // namespace morvane
