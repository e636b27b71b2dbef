/*
 * Turns a click on the button into `Utils::PauseOn`. The button starts hidden and without a
 * listener, so a pause needs both `showPause` and `enablePause` first.
 */
#include "game/interfaces/sound_hud.h"

#include "engine/assets/library.h"
#include "game/interfaces/widgets.h"
#include "game/utils.h"

namespace morvane {

SoundHud::SoundHud() : hudSprite(makeClip("SoundHudSprite")) {
    container = addScreenContainer();
    container->addChild(hudSprite);

    const Vec2 margin = notchMargin();
    hudSprite->setPosition({Utils::WIDTH - (hudSprite->width() + margin.x), margin.y});
    hudSprite->child("pauseButton").visible = false;
    Utils::PauseOn = false;
}

void SoundHud::showPause() {
    Clip& pauseButton = hudSprite->child("pauseButton");
    pauseButton.visible = true;
    pauseClick = pauseButton.onClick([this] {
        // Asked at the time of the click, so pausing can be barred and allowed again without
        // touching the subscription.
        if (canPause) {
            Utils::PauseOn = true;
        }
    });
}

void SoundHud::deleteSoundHud() {
    pauseClick.cancel();
    container->removeFromParent();
}

}  // namespace morvane
