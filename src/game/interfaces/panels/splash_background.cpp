/*
 * Fits the backdrop to the logical screen once, in the constructor, and then moves it a little on
 * each `update`. Two layers drift by whole pattern periods, so their jump back does not show, and
 * one bank of fog returns at a new height each time its timeline has run.
 */
#include "game/interfaces/panels/splash_background.h"

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "game/utils.h"

namespace morvane {
namespace {

struct DriftingLayer {
    std::string_view name;
    double speed;  // px a frame, up and to the left
    Vec2 period;   // px after which its pattern repeats
};

constexpr DriftingLayer LAYERS[] = {
    {"layer1", 0.5, {512, 480}},
    {"layer2", 1, {208, 480}},
};

// In px.
constexpr int METAL_FOOT_HEIGHT = 48;
constexpr int TABLET_METAL_SHIFT = 48;
constexpr int ACID_LIGHT_HEIGHT = 128;
constexpr int FOG_RANGE = 240;

constexpr int FOG1_FIRST_FRAME = 200;
constexpr int FOG3_LAST_FRAME = 100;

// Goes back to 0 rather than adding the period, which fits speeds that divide the period evenly:
// at 0.5 px a frame, 512 px take 1024 frames and end exactly on -512. Another speed would lose the
// overshoot and jerk.
void drift(double& offset, double speed, double period) {
    offset -= speed;
    if (offset <= -period) {
        offset = 0;
    }
}

}  // namespace

SplashBackground::SplashBackground() : panel(makeClip("SplashBackgroundSprite")) {
    addChild(panel);

    Clip& leftMetal = panel->child("metalElement0");
    Clip& rightMetal = panel->child("metalElement2");
    leftMetal.child("metalElement1").y = Utils::HEIGHT - METAL_FOOT_HEIGHT;
    rightMetal.child("metalElement3").y = Utils::HEIGHT - METAL_FOOT_HEIGHT;
    rightMetal.x = Utils::WIDTH;
    // Moves the side pieces outward, and their feet go along as children.
    if (Utils::IS_IPAD) {
        leftMetal.x -= TABLET_METAL_SHIFT;
        rightMetal.x += TABLET_METAL_SHIFT;
    }

    Clip& acidLight = panel->child("acidLight");
    acidLight.placeAt(0, Utils::HEIGHT - ACID_LIGHT_HEIGHT);
    acidLight.setWidth(Utils::WIDTH);

    panel->child("fog1").gotoAndPlay(FOG1_FIRST_FRAME);
}

void SplashBackground::update() {
    for (const DriftingLayer& layer : LAYERS) {
        Clip& clip = panel->child(layer.name);
        // Each axis wraps by itself, as the periods differ: `layer2` starts over after 208 frames
        // across and 480 down.
        drift(clip.x, layer.speed, layer.period.x);
        drift(clip.y, layer.speed, layer.period.y);
    }

    Clip& fog = panel->child("fog3");
    if (fog.currentFrame() >= FOG3_LAST_FRAME) {
        fog.gotoAndPlay(1);
        // Leaves room for the fog's own height: a bank 100 px high gets a y between 0 and 140.
        fog.y = randomBetween(0, FOG_RANGE - fog.height());
    }
}

}  // namespace morvane
