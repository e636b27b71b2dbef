/*
 * Works the on-screen controls by sending touches to the stage and reading the level's pressed
 * flags. playOn() picks a device and a screen size and starts the level, after which button()
 * finds a control by its marker name and on() gives the place to touch it. Touches are told apart
 * by their number, so one finger can steer while another jumps. The last tests cover the swap of
 * Fire and Down, the tutorial blinking and the cut scene bars.
 */
#include "game/interfaces/hud.h"
#include "game/interfaces/virtual_dpad.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

struct Layout {
    DeviceKind device;
    int width, height;  // device pixels
    std::string suffix;
    // In game pixels: the last x that steers left, and the corners of jump and down.
    int lastLeftX;
    Vec2 jump;
    double downX;
};

const Layout PHONE{DeviceKind::Phone, 1280, 720, "ControllerButton", 76, {342, 188}, 262};

class Controls : public LevelTest {
protected:
    void playOn(const Layout& on) {
        // The layout and options have to be in place before play(), as button() builds its names
        // from the layout's suffix.
        layout = on;
        options.device = on.device;
        options.width = on.width;
        options.height = on.height;
        play();
    }

    // Looks through the layers of the root movie for a name such as "JumpControllerButton". The
    // reference belongs to the running level, so fetch it again after a restart.
    Clip& button(const std::string& kind) {
        for (const DisplayPtr& layer : Utils::rootMovie->children()) {
            if (const auto* clip = dynamic_cast<Clip*>(layer.get())) {
                if (const auto found = findMarkers(*clip, kind + layout.suffix); !found.empty()) {
                    return *found.front();
                }
            }
        }
        throw std::runtime_error("no " + kind + layout.suffix);
    }

    Stage& stage() { return driver->stage(); }
    // In stage coordinates, the ones in which touches are sent.
    Vec2 on(const std::string& kind) { return button(kind).boundsIn(stage()).center(); }
    /// A point high on the screen, in that column of game pixels.
    static Vec2 column(double x) { return Vec2{x + 0.5, 60} * Utils::GFX_SCALE; }
    // Gives 1 for right, -1 for left, and 0 when neither or both are pressed.
    int direction() { return level().rightPressed - level().leftPressed; }

    Layout layout;
};

TEST_F(Controls, TwoThumbsWorkOnEveryLayout) {
    const Layout layouts[] = {
        PHONE,
        {DeviceKind::Phone, 640, 400, "ControllerIPadButton", 60, {264, 148}, 212},
        {DeviceKind::Tablet, 1024, 768, "ControllerIPadButton", 60, {285, 204}, 233},
        {DeviceKind::Desktop, 2016, 931, "ControllerButton", 100, {366, 163}, 286},  // notched
    };
    for (const Layout& each : layouts) {
        SCOPED_TRACE(each.width);
        playOn(each);
        EXPECT_EQ(button("Jump").x, each.jump.x);
        EXPECT_EQ(button("Jump").y, each.jump.y);
        EXPECT_EQ(button("Down").x, each.downX);
        // On a desktop the controls are invisible, yet the touches below must work there as well.
        EXPECT_EQ(button("Jump").alpha, each.device == DeviceKind::Desktop ? 0 : 0.5);

        stage().touchBegin(1, column(each.lastLeftX));
        EXPECT_EQ(direction(), -1);
        // One pixel further on, the same finger turns the hero round without being lifted: on the
        // phone, 76 is left and 77 is right.
        stage().touchMove(1, column(each.lastLeftX + 1));
        EXPECT_EQ(direction(), 1);

        const Vec2 from = heroAt();
        stage().touchBegin(2, on("Jump"));
        frames(8);
        EXPECT_GT(heroAt().x, from.x + 2);
        EXPECT_LT(heroAt().y, from.y - 8);

        stage().touchEnd(2, on("Jump"));
        EXPECT_FALSE(level().upPressed);
        EXPECT_EQ(direction(), 1);
        // The finger's number decides what is let go, so steering ends even though this finger
        // never touched that spot.
        stage().touchEnd(1, on("Right"));
        EXPECT_EQ(direction(), 0);
    }
}

TEST_F(Controls, FingersThatSlideAway) {
    playOn(PHONE);
    stage().touchBegin(1, on("Left"));
    // This lands far beyond the steering buttons, where the last direction is kept. Down behaves
    // differently and lets go as soon as its finger slides off.
    stage().touchMove(1, column(213));
    EXPECT_EQ(direction(), -1);

    stage().touchBegin(2, on("Down"));
    EXPECT_TRUE(level().downPressed);
    stage().touchMove(2, column(300));
    EXPECT_FALSE(level().downPressed);

    stage().touchEnd(1, column(213));
    EXPECT_EQ(direction(), 0);
}

TEST_F(Controls, FireAndDownTradePlacesAndLetGoOfAHeldPress) {
    map.point("ButtonGateButtonSprite", 560, FLOOR - 80, "button_1");
    map.point("ButtonGateGateScriptSprite", 1100, 100, "gate_1");
    playOn(PHONE);
    stage().touchBegin(1, on("Down"));
    ASSERT_TRUE(level().downPressed);

    // Brings the hero within reach of the gate button, which makes Fire take the place of Down.
    putHero({480, FLOOR - 16});
    ASSERT_GT(framesUntil([&] { return button("Fire").visible; }, 150), 0);
    EXPECT_FALSE(button("Down").visible);
    // The finger is still on the screen, so hiding the button has to release the press itself.
    EXPECT_FALSE(level().downPressed);
    stage().touchEnd(1, on("Fire"));

    stage().touchBegin(1, on("Fire"));
    EXPECT_TRUE(level().spacePressed);
    putHero({100, FLOOR - 16});
    ASSERT_GT(framesUntil([&] { return button("Down").visible; }, 150), 0);
    EXPECT_FALSE(level().spacePressed);
}

TEST_F(Controls, ATutorialBlinksItsButtonWhileItIsRenewed) {
    playOn(PHONE);
    std::string seen;
    for (int frame = 0; frame < 42; ++frame) {
        if (frame < 36) {
            level().dPad->updateTutorial(VirtualDPad::TUTORIAL_JUMP);
        }
        frames(1);
        seen += button("Jump").alpha == 1 ? '#' : '.';
        EXPECT_EQ(button("Left").alpha, 0.5);
    }
    // The button is dim for 9 frames, bright for 15 and dim for 10. The second bright spell is cut
    // to 5 because the renewals stop after frame 36, and the blinking ends three frames later.
    EXPECT_EQ(seen, ".........###############..........#####...");
}

TEST_F(Controls, ACutSceneBringsTheBarsAndFadesTheControlsUnlessFrozen) {
    playOn(PHONE);
    // The fading is applied to the parent, while each button keeps its own alpha.
    const Clip& controls = *button("Jump").parent();
    level().hud->startCutScene();
    const DisplayObject& top = *driver->findVisible("cutTop");
    const DisplayObject& bottom = *driver->findVisible("cutBottom");
    EXPECT_EQ(framesUntil([&] { return top.y == 0; }, 30), 16);
    frames(1);
    EXPECT_EQ(bottom.y, Utils::HEIGHT - 32);
    EXPECT_EQ(top.alpha, 1);
    EXPECT_EQ(controls.alpha, 0);
    stage().touchBegin(1, on("Jump"));
    // The controls still take touches while faded out.
    EXPECT_TRUE(level().upPressed);

    level().FREEZE_FLAG = true;
    level().hud->endCutScene();
    // While frozen, the end of the cut scene is put off: bars and controls stay as they are, and
    // move once the flag is cleared.
    frames(5);
    EXPECT_EQ(top.y, 0);
    EXPECT_EQ(controls.alpha, 0);

    level().FREEZE_FLAG = false;
    frames(17);
    EXPECT_EQ(top.y, -32);
    EXPECT_EQ(bottom.y, Utils::HEIGHT + 1);
    EXPECT_EQ(controls.alpha, 1);
}

}  // namespace
}  // namespace morvane
