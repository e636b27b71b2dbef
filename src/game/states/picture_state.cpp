/*
 * Runs a picture screen for the states derived from it: open() first, tick() once per update,
 * close() at the end. Both a tap and the time limit raise GET_OUT_FLAG, and choice tells them
 * apart.
 */
#include "game/states/picture_state.h"

#include "engine/assets/library.h"
#include "game/interfaces/panels/splash_background.h"
#include "game/interfaces/widgets.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {

void PictureState::open() {
    container = addScreenContainer();
    backdrop = std::make_shared<SplashBackground>();
    container->addChild(backdrop);
    tap.listen([this] {
        GET_OUT_FLAG = true;
        choice = CHOICE_TAPPED;
        SoundSystem::StopMusic();
    });
}

ClipPtr PictureState::addPicture(std::string_view symbol) {
    ClipPtr picture = makeClip(symbol);
    picture->gotoAndStop(1);
    picture->placeAt(Utils::WIDTH * 0.5, Utils::HEIGHT * 0.5);
    container->addChild(picture);
    return picture;
}

int PictureState::tick() {
    backdrop->update();
    tap.countUpdate();
    // Leaves choice alone, so it still says CHOICE_TIMED_OUT unless a tap came first.
    if (tap.updates() == lastUpdate) {
        GET_OUT_FLAG = true;
    }
    return tap.updates();
}

void PictureState::close() {
    tap.stopListening();
    container->removeFromParent();
}

}  // namespace morvane
