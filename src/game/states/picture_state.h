// What the ending and the seasonal notice share: a picture in the middle of the menu backdrop,
// shown until its time is up or the player taps.
#pragma once

#include <string_view>

#include "engine/display/clip.h"
#include "game/states/i_state.h"
#include "game/states/tap_to_skip.h"

namespace morvane {

class SplashBackground;

class PictureState : public IState {
public:
    // The values of `choice`.
    static constexpr int CHOICE_TIMED_OUT = 0;
    static constexpr int CHOICE_TAPPED = 1;

    bool GET_OUT_FLAG = false;
    int choice = CHOICE_TIMED_OUT;

protected:
    /// Puts up the backdrop and starts to listen for the tap.
    void open();
    /// Centres a picture above the earlier ones, stopped on its first frame.
    ClipPtr addPicture(std::string_view symbol);
    /// One update. Returns its number, from 1.
    int tick();
    void close();

    std::shared_ptr<SplashBackground> backdrop;
    /// The update in which the screen asks to leave by itself.
    int lastUpdate = 180;

private:
    ClipPtr container;
    TapToSkip tap;
};

}  // namespace morvane
