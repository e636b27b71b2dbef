/*
 * Turns touches into the key inputs of the level. Steering listens on the whole stage and goes by
 * where in the left half a finger is, while jump, down and fire each listen on their own clip. A
 * button's frame is the one record of whether it is pressed. On each `update` the pad swaps down
 * and fire, fades as a whole through the container's alpha, and blinks single buttons through
 * their own.
 */
#include "game/interfaces/virtual_dpad.h"

#include <algorithm>
#include <string>

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/interfaces/hud.h"
#include "game/interfaces/widgets.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

// The layout, in px.
constexpr int NARROW_SCREEN = 340;  // the widest screen that takes the small buttons
constexpr int SPACING = 80;         // from the down button to the jump button
constexpr int SMALL_SPACING = 52;
constexpr int PAD_GAP = 8;  // around and between the direction buttons
constexpr int ACTION_GAP = 4;
constexpr int ACTION_HEIGHT = 48;

constexpr int RELEASED_FRAME = 1;
constexpr int PRESSED_FRAME = 2;

constexpr double DIM_ALPHA = 0.5;
constexpr double CUTSCENE_FADE = 0.1;  // alpha a frame

// The tutorial's blinking, in frames.
constexpr int TUTORIAL_HOLD = 5;
constexpr int DIM_TIME = 10;
constexpr int BRIGHT_TIME = 15;

// Decides both the artwork and the spacing, so the two stay matched.
bool usesSmallLayout() {
    return Utils::IS_IPAD || Utils::WIDTH <= NARROW_SCREEN;
}

ClipPtr makeButton(const std::string& kind) {
    return makeClip(kind + (usesSmallLayout() ? "ControllerIPadButton" : "ControllerButton"));
}

void showPressed(Clip& button, bool pressed) {
    button.gotoAndStop(pressed ? PRESSED_FRAME : RELEASED_FRAME);
}

bool isPressed(const Clip& button) {
    return button.currentFrame() == PRESSED_FRAME;
}

// Touches come in stage pixels, the layout is in logical ones: with an inverse scale of 0.5, a
// touch at 300 counts as 150.
int gameX(const TouchEvent& touch) {
    return whole(touch.stageX * Utils::GFX_INV_SCALE);
}

bool isInLeftHalf(const TouchEvent& touch) {
    return gameX(touch) < Utils::WIDTH * 0.5;
}

}  // namespace

VirtualDPad::VirtualDPad(Level& level)
    : level(level),
      leftButton(makeButton("Left")),
      rightButton(makeButton("Right")),
      jumpButton(makeButton("Jump")),
      downButton(makeButton("Down")),
      fireButton(makeButton("Fire")) {
    container = addScreenContainer();
    for (Clip* button : buttons()) {
        container->addChild(button->shared_from_this());
        showPressed(*button, false);
        button->alpha = DIM_ALPHA;
    }
    layOut();

    Stage& stage = *Utils::rootStage;
    listen(stage, TouchType::Begin, [this](const TouchEvent& touch) { steer(touch); });
    // Moves steer as well, so a thumb can slide from one direction to the other without lifting.
    listen(stage, TouchType::Move, [this](const TouchEvent& touch) { steer(touch); });
    listen(stage, TouchType::End, [this](const TouchEvent& touch) { releaseDirection(touch); });
    connect(*jumpButton, &Level::jumpDown, &Level::jumpUp);
    connect(*downButton, &Level::downKeyDown, &Level::downKeyUp);
    connect(*fireButton, &Level::spaceDown, &Level::spaceUp);
}

// Reads `level.hud` and `level.hero->mouth`, so both must exist by the first call. The constructor
// touches neither.
void VirtualDPad::update() {
    --tutorial_counter_1;
    showDownOrFire();

    const double fade = level.hud->CUTSCENE_ON ? -CUTSCENE_FADE : CUTSCENE_FADE;
    container->alpha = std::clamp(container->alpha + fade, 0.0, 1.0);

    blinkTutorial();

    // Has to follow `blinkTutorial`, which writes the same alphas and would bring the buttons
    // back.
    if (Utils::IS_ON_WINDOWS) {
        for (Clip* button : buttons()) {
            button->alpha = 0;
        }
    }
}

void VirtualDPad::updateTutorial(int id) {
    TUTORIAL_ID = id;
    // Runs out by itself: after one call the hint lasts four updates, and the fifth reaches 0 and
    // dims the buttons. The caller has to repeat the call for as long as the button should blink.
    tutorial_counter_1 = TUTORIAL_HOLD;
}

void VirtualDPad::deleteVirtualDPad() {
    listeners.clear();
    container->removeFromParent();
}

std::array<Clip*, 5> VirtualDPad::buttons() const {
    return {leftButton.get(), rightButton.get(), jumpButton.get(), downButton.get(),
            fireButton.get()};
}

void VirtualDPad::layOut() {
    const Vec2 margin = notchMargin();
    const int spacing = usesSmallLayout() ? SMALL_SPACING : SPACING;

    leftButton->x = PAD_GAP + margin.x;
    leftButton->y = Utils::HEIGHT - (leftButton->height() + PAD_GAP + margin.y);
    rightButton->setPosition({leftButton->x + leftButton->width() + PAD_GAP, leftButton->y});

    // Placed from the right edge inward. On a screen 480 px wide without a notch, jump lies at 396
    // and down at 316, or at 424 and 372 in the small layout.
    jumpButton->x = Utils::WIDTH - (spacing + ACTION_GAP) - margin.x;
    jumpButton->y = Utils::HEIGHT - (ACTION_HEIGHT + ACTION_GAP + margin.y);
    downButton->setPosition({jumpButton->x - spacing, jumpButton->y});
    // They can share a place because `showDownOrFire` shows one at a time.
    fireButton->setPosition(downButton->position());
}

void VirtualDPad::connect(Clip& button, Input press, Input release) {
    const auto handler = [this, &button](Input input, bool pressed) {
        return [this, &button, input, pressed](const TouchEvent&) {
            (level.*input)();
            showPressed(button, pressed);
        };
    };
    listen(button, TouchType::Begin, handler(press, true));
    listen(button, TouchType::End, handler(release, false));
    // A finger that slides off the button counts as lifted, or the input would stay held.
    listen(button, TouchType::Out, handler(release, false));
}

void VirtualDPad::listen(DisplayObject& source, TouchType type,
                         std::function<void(const TouchEvent&)> handler) {
    listeners.push_back(source.on(type, [handler = std::move(handler)](const TouchEvent& touch) {
        // Checked at each event, so the listeners stay connected through a pause.
        if (!Utils::PauseOn) {
            handler(touch);
        }
    }));
}

void VirtualDPad::steer(const TouchEvent& touch) {
    if (!isInLeftHalf(touch)) {
        return;
    }
    // The border runs down the middle of the gap. With a left button 60 px wide and no notch, the
    // right one starts at 76 and the border is 72: a touch at 72 goes left, one at 73 right.
    const bool toLeft = gameX(touch) <= rightButton->x - PAD_GAP / 2.0;
    if (toLeft) {
        level.leftDown();
        // The other direction is let go each time, so that steering does not hold both.
        level.rightUp();
    } else {
        level.rightDown();
        level.leftUp();
    }
    showPressed(*leftButton, toLeft);
    showPressed(*rightButton, !toLeft);
}

// A thumb may steer on the left, slide over the middle and lift on the right. Lifts in the right
// half therefore release the direction too, unless they land on a button.
void VirtualDPad::releaseDirection(const TouchEvent& touch) {
    const DisplayObject& target = *touch.target;
    const bool onButton = target.isButton() || jumpButton->contains(target) ||
                          downButton->contains(target) || fireButton->contains(target);
    if (onButton && !isInLeftHalf(touch)) {
        return;  // the other thumb
    }
    level.leftUp();
    level.rightUp();
    showPressed(*leftButton, false);
    showPressed(*rightButton, false);
}

void VirtualDPad::showDownOrFire() {
    // Fire takes the place of down only while the mouth has a target and is switched on.
    const bool canFire = level.hero->mouth->IS_TARGET_ON && Utils::MOUTH_ON;
    downButton->visible = !canFire;
    fireButton->visible = canFire;

    // A hidden button would never hear its finger lift.
    Clip& hidden = canFire ? *downButton : *fireButton;
    if (isPressed(hidden)) {
        // Sends the release that the hidden button can no longer give: down's if fire has just
        // appeared, fire's if down has.
        canFire ? level.downKeyUp() : level.spaceUp();
        showPressed(hidden, false);
    }
}

void VirtualDPad::blinkTutorial() {
    if (tutorial_counter_1 <= 0) {
        // Keeps the first counter from sinking below 0, and lets the next hint start with a full
        // dim phase.
        tutorial_counter_1 = tutorial_counter_2 = 0;
        for (Clip* button : buttons()) {
            button->alpha = DIM_ALPHA;
        }
    } else if (TUTORIAL_ID == TUTORIAL_MOVE) {
        blink(*leftButton);
        // Copies the alpha, since a second `blink` would advance the shared counter twice a frame.
        rightButton->alpha = leftButton->alpha;
    } else if (TUTORIAL_ID == TUTORIAL_JUMP) {
        blink(*jumpButton);
    } else if (TUTORIAL_ID == TUTORIAL_DOWN && downButton->visible) {
        blink(*downButton);
    } else if (TUTORIAL_ID == TUTORIAL_FIRE) {
        blink(*fireButton);
    }
}

void VirtualDPad::blink(Clip& button) {
    // The phase is read from the alpha itself. A button at 0.5 turns bright on the tenth call and
    // dim again fifteen calls later, a cycle of 25 frames.
    const bool dim = button.alpha < 1;
    if (++tutorial_counter_2 >= (dim ? DIM_TIME : BRIGHT_TIME)) {
        tutorial_counter_2 = 0;
        button.alpha = dim ? 1 : DIM_ALPHA;
    }
}

}  // namespace morvane
