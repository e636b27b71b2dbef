/*
 * Turns a number and a seed into a short sequence of keys, one set to a beat. The constructor
 * settles the style and timing; keysAt then combines them with the way ahead and the state of the
 * game. Beats must be asked for in order from 0, because some styles build on the last keys or
 * roll the dice as they go.
 */
#include "routes/moves.h"

#include "game/entities/hero.h"
#include "game/entities/mouth.h"
#include "game/levels/level.h"

namespace morvane {

// The search hands out seeds in a row, and minstd_rand begins almost alike for neighbours; a pass
// through mt19937 sets them apart.
Move::Move(int number, unsigned seed) : dice(std::mt19937(seed)()) {
    using enum Style;
    if (number < PLAIN_MOVES) {
        constexpr Style STYLES[PLAIN_MOVES] = {Roll, Leap, Leap, Slide, Climb, Roll};
        style = STYLES[number];
        // Moves 1 and 2 are both leaps of 5 beats, one at once and one from beat 3.
        actAt = number == 2 ? 3 : 0;
        actFor = style == Leap ? 5 : BEATS;
        before = number == PLAIN_MOVES - 1 ? Steering::Straight : Steering::Toward;
        turnAt = BEATS;
        usesTongue = number == PLAIN_MOVES - 1;
        return;
    }
    // Repeats are weights: a leap comes up 5 times in 11.
    constexpr Style STYLES[] = {Roll, Roll,  Leap,  Leap,   Leap,  Leap,
                                Leap, Slide, Climb, Paddle, Fumble};
    style = STYLES[roll(std::size(STYLES))];
    before = static_cast<Steering>(roll(4));
    // Toward has a chance of 1/2 + 1/2 * 1/4 = 5/8.
    after = roll(2) == 0 ? Steering::Toward : static_cast<Steering>(roll(4));
    turnAt = roll(BEATS - 2);
    actAt = roll(5);
    actFor = style == Leap ? 1 + roll(5) : 3 + roll(BEATS);
    usesTongue = roll(2) == 0;
}

Keys Move::steer(Steering steering, Keys toward) const {
    const Keys keys[] = {toward, Key::Left, Key::Right, Key::None};
    return keys[static_cast<int>(steering)];
}

Keys Move::keysAt(int beat, Keys toward, const Level& level) {
    const Hero& hero = *level.hero;
    const bool acting = beat >= actAt && beat < actAt + actFor;
    Keys keys = steer(beat < turnAt ? before : after, toward);
    switch (style) {
        case Style::Roll:
            break;
        case Style::Leap:
            keys |= acting ? Key::Jump : Key::None;
            break;
        case Style::Slide:
            keys |= acting ? Key::Down : Key::None;
            break;
        case Style::Paddle:
            // With actAt at 4, Jump is pressed on every third beat.
            keys |= beat % (2 + actAt % 3) == 0 ? Key::Jump : Key::None;
            break;
        case Style::Climb:
            // Off a gluey wall and back onto it higher up, or over to the one opposite.
            if (hero.IS_STICKED && level.upPressed) {
                // Jump is let go first, so that the push off the wall is a new press.
                keys = last & ~Key::Jump;
            } else if (hero.IS_STICKED) {
                actAt = beat;
                keys = Key::Jump | (level.leftPressed ? Key::Right : Key::Left);
            } else if (beat > 0) {
                // With actFor at 4 the hero turns back 2 beats after the push; with 5 it keeps
                // going.
                const bool comesBack = beat == actAt + 1 + actFor % 3 && actFor % 4 != 1;
                keys = (comesBack ? last ^ (Key::Left | Key::Right) : last) & ~Key::Fire;
                // Flipping keys that held no direction sets both, which is caught here.
                keys = (keys & Key::Left) && (keys & Key::Right) ? Key::Jump | toward : keys;
            } else {
                keys |= Key::Jump;
            }
            break;
        case Style::Fumble:
            keys = roll(3) != 0 && beat > 0
                       ? last & ~Key::Fire
                       : steer(static_cast<Steering>(roll(4)), toward) | (roll(2) * Key::Jump);
            break;
    }
    if (usesTongue && hero.mouth->IS_TARGET_ON && !level.spacePressed && beat % 4 == actAt % 4) {
        keys |= Key::Fire;
    }
    return last = keys;
}

}  // namespace morvane
