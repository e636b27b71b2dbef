// The level's input: keys and touch controls set the pressed flags and make the hero act.

#include "engine/display/stage.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {

// The callbacks hold a bare pointer to the level, so the subscriptions kept in stageListeners must
// not outlive it. The root stage has to exist before this is called.
void Level::listenToStage() {
    Stage& stage = *Utils::rootStage;
    stageListeners.push_back(stage.deactivate.subscribe([this] { focusOutHandler(); }));
    stageListeners.push_back(stage.keyDown.subscribe([this](int key) { keyDownListener(key); }));
    stageListeners.push_back(stage.keyUp.subscribe([this](int key) { keyUpListener(key); }));
}

// The gate covers releases as well as presses. Letters are matched in both cases, so a capital W
// still jumps.
void Level::keyChanged(int keyCode, bool down) {
    if (!acceptsInput()) {
        return;
    }
    switch (keyCode) {
        case Utils::KEY_UP:
        case Utils::KEY_W:
        case Utils::KEY_w:
            return setControl(Control::Jump, down);
        case Utils::KEY_DOWN:
        case Utils::KEY_S:
        case Utils::KEY_s:
            return setControl(Control::Down, down);
        case Utils::KEY_LEFT:
        case Utils::KEY_A:
        case Utils::KEY_a:
            return setControl(Control::Left, down);
        case Utils::KEY_RIGHT:
        case Utils::KEY_D:
        case Utils::KEY_d:
            return setControl(Control::Right, down);
        case Utils::KEY_SPACE:
            return setControl(Control::Fire, down);
    }
}

void Level::touchChanged(Control control, bool down) {
    // A finger sends no repeats, so one put down during a restore has to count already.
    const bool locked = initialDelay > 0 || (FREEZE_FLAG && !RESTORE_CHECKPOINT_FLAG);
    if (!locked) {
        setControl(control, down);
    }
}

void Level::setControl(Control control, bool down) {
    AnimationManager& states = hero->animationManager;
    switch (control) {
        case Control::Left:
            leftPressed = down;
            break;
        case Control::Right:
            rightPressed = down;
            break;
        case Control::Jump:
            // Only the change from up to down acts, so repeated key-downs from a held key don't
            // jump again. The flag is therefore updated after the test; set before it, no press
            // would ever count as new.
            if (down && !upPressed) {
                if (hero->IN_WATER) {
                    hero->jumpImpulse();
                } else {
                    states.performAction(AnimationManager::JumpKeyAction);
                }
            }
            upPressed = down;
            break;
        case Control::Down:
            // A press acts once however often it repeats, while each release is passed on. Down,
            // down, up gives one pressed and one released action.
            if (!down) {
                states.performAction(AnimationManager::DownKeyReleasedAction);
            } else if (!downPressed) {
                states.performAction(AnimationManager::DownKeyPressedAction);
            }
            downPressed = down;
            break;
        case Control::Fire:
            if (down && !spacePressed) {
                hero->spaceAction();
            }
            spacePressed = down;
            break;
    }
}

void Level::focusOutHandler() {
    // Losing focus during the starting delay leaves the flags as they are.
    if (initialDelay <= 0) {
        deactive();
    }
}

void Level::deactive() {
    // Once the flags are clear, the next key-down of a control counts as a fresh press.
    leftPressed = rightPressed = upPressed = spacePressed = downPressed = false;
}

}  // namespace morvane
