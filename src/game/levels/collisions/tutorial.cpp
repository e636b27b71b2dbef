/*
 * Puts up a sign whose message is chosen once, from the record's number, and then only culls it in
 * each update.
 */
#include "game/levels/collisions/tutorial.h"

#include "engine/math/scalar.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

// Relative to the sign: at x = 200 the box spans 184 to 280.
constexpr Rect CULL_BOX{-16, -16, 96, 64};
// A sign at x = 160 starts on frame 160 % 73 = 14, and one at x = 240 on frame 21.
constexpr int SCAN_FRAMES = 73;

}  // namespace

TutorialCollision::TutorialCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    levelCollisionSprite = addToWorld("TutorialSprite", position());
    aabb = boxAt(CULL_BOX);

    textHandler().gotoAndStop(whole(width + 1));
    Clip& screen = levelCollisionSprite->child("tutorialText");
    screen.setMask(screen.child("textMask"));
    // Neighbouring signs roll out of step.
    screen.child("vSynch").gotoAndPlay(whole(xPos) % SCAN_FRAMES);
}

void TutorialCollision::update() {
    cull(*levelCollisionSprite, aabb, level.camera);
}

}  // namespace morvane
