/*
 * Places two kinds of glowing scenery and culls them against the camera; the lamp also returns to
 * the front at each screen update, and the glow pulses.
 */
#include "game/levels/decorations/light_decorations.h"

#include "engine/math/scalar.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr double PULSE_RATE = 0.1;    // rad per frame
constexpr double PULSE_DEPTH = 0.25;  // alpha

}  // namespace

NeonDecoration::NeonDecoration(Level& level, const GenericScript& script)
    : LevelDecoration(level, script) {
    levelDecorationSprite = addToWorld(
        script.height == 1 ? "HalloweenNeonLightDecorationSprite" : "NeonLightDecorationSprite",
        position());
    aabb = {xPos - 64, yPos, 128, 64};
}

void NeonDecoration::update() {
    cull(*levelDecorationSprite, aabb, level.camera);
}

void NeonDecoration::updateScreenPosition(const Rect& /*camera*/) {
    levelDecorationSprite->bringToFront();
}

PinkGlowDecoration::PinkGlowDecoration(Level& level, const GenericScript& script)
    : LevelDecoration(level, script) {
    levelDecorationSprite = addToWorld("PinkGlowSprite", position());
    aabb = {xPos - 128, yPos - 48, 256, 64};
}

void PinkGlowDecoration::update() {
    phase += PULSE_RATE;
    // A pulse takes about 63 frames. Taking off a whole turn leaves the sine unchanged, so the
    // wrap does not show.
    if (phase > 2 * PI) {
        phase -= 2 * PI;
    }
    // Swings between 0.75 and 1.25. It is set before the culling, so the pulse goes on while the
    // glow is off camera.
    levelDecorationSprite->alpha = 1 + std::sin(phase) * PULSE_DEPTH;
    cull(*levelDecorationSprite, aabb, level.camera);
}

}  // namespace morvane
