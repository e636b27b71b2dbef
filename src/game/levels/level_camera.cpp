// The level's camera, and the scene that is composed through it.

#include "engine/display/bitmap.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/levels/sewer_routine.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double EASING = 0.2;  // share of the remaining way that the camera covers in a frame
// In px per frame.
constexpr double MAX_STEP_X = 6;
// With an easing of 0.2 this cap takes hold from 50 px away, and the horizontal one from 30 px.
constexpr double MAX_STEP_Y = 10;
constexpr double FAST_MAX_STEP_Y = 20;

constexpr double LOOK_AHEAD_GAIN = 0.88;  // px per frame for each m/s of the hero
constexpr double MAX_LOOK_AHEAD = 40;     // px
constexpr double IDLE_SPEED = 2;          // m/s
constexpr int IDLE_FRAMES = 90;
constexpr double LOOK_AHEAD_REST = 2;  // px; from here on it fades instead of stepping
constexpr double LOOK_AHEAD_FADE = 0.8;

constexpr double CHECKPOINT_NEAR = 50;  // px

constexpr double PARALLAX_DIVISOR = 8;
constexpr double SEWER_CENTER_X = 320;
constexpr double SEWER_BACKDROP_X = 160;
constexpr double SEWER_PARALLAX_DIVISOR = 1.2;

/// These levels have long falls and fast updrafts.
bool hasFastCamera(int levelNumber) {
    return levelNumber == 10 || levelNumber == 15;
}

}  // namespace

void Level::normalCameraRoutine() {
    // The view stays where the hero died until the restore flag selects the checkpoint routine.
    if (hero->dead) {
        return;
    }
    const Vec2 mid = hero->getMidPosition();
    Vec2 way;
    way.x = nearest(mid.x - cameraNode.x + xVelCameraAccum + cameraXOffset);
    way.y = nearest(mid.y - cameraNode.y + cameraYOffset);
    // A remainder of a single pixel is ignored, so the camera can come to rest: (1, 0) stops it,
    // while (1, 1) still moves it.
    if (way.length() <= 1) {
        way = {};
    }
    // The way is already measured, so the new look-ahead counts from the next frame.
    updateLookAhead();

    const double maxStepY = hasFastCamera(Utils::CurrentLevel) ? FAST_MAX_STEP_Y : MAX_STEP_Y;
    // A way of 20 px gives a step of 4; one of 100 px would give 20 and is held to 6.
    cameraNode.x += std::clamp(way.x * EASING, -MAX_STEP_X, MAX_STEP_X);
    cameraNode.y += std::clamp(way.y * EASING, -maxStepY, maxStepY);
    // Replaces the eased step and leaves out look-ahead and offsets. Once the flag drops, easing
    // resumes from the hero's middle.
    if (CENTER_CAMERA) {
        cameraNode = mid;
    }
    aimCamera();
}

void Level::updateLookAhead() {
    double& lookAhead = xVelCameraAccum;
    const double speed = hero->getMidXVel();
    // At 5 m/s it grows by 4.4 px a frame and reaches its limit of 40 on the tenth. Turning round
    // works it off at the same pace.
    lookAhead = std::clamp(lookAhead + LOOK_AHEAD_GAIN * speed, -MAX_LOOK_AHEAD, MAX_LOOK_AHEAD);

    if (std::abs(speed) >= IDLE_SPEED) {
        cameraCenterPositionDelay = 0;
    } else if (++cameraCenterPositionDelay > IDLE_FRAMES) {
        // After 90 slow frames the view drifts back by 1 px a frame. Close to zero such a step
        // would overshoot and swing from side to side, so the rest shrinks by a fifth each frame
        // instead.
        if (std::abs(lookAhead) > LOOK_AHEAD_REST) {
            lookAhead -= std::copysign(1.0, lookAhead);
        } else {
            lookAhead *= LOOK_AHEAD_FADE;
        }
    }
}

void Level::checkpointCameraRoutine() {
    Vec2 way = collisionsManager->restorePoint() - cameraNode;
    way.x += cameraXOffset;
    way.y += cameraYOffset;
    // Measured before this frame's move.
    const bool near = way.length() < CHECKPOINT_NEAR;
    const bool arrived = near && (!sewerRoutine || sewerRoutine->isCameraCentered());

    // No cap here, unlike in the normal routine: 1000 px away, the first step is 200.
    cameraNode += way * EASING;
    aimCamera();
    // Between margins closer than a screen, the left one wins here.
    if (camera.x < cameraLeftMargin) {
        camera.x = cameraLeftMargin;
    }

    if (sewerRoutine && !near) {
        sewerRoutine->updateCamera();
    }
    // Lights the checkpoint once; `updateRestore` then counts the delay and clears the flag. The
    // camera goes on easing meanwhile.
    if (arrived && !checkpointLightAnimation) {
        checkpointLightAnimation = true;
        collisionsManager->lightUpCheckpoint();
    }
}

/// Centres the camera on its node, as far as the level's bounds and the margins allow.
void Level::aimCamera() {
    camera.x = whole((LEVEL_TYPE == SEWER ? SEWER_CENTER_X : cameraNode.x) - camera.width / 2);
    camera.y = whole(cameraNode.y - camera.height / 2);

    if (camera.x < 0) {
        camera.x = 0;
    } else if (camera.right() > LEVEL_WIDTH) {
        camera.x = whole(LEVEL_WIDTH - camera.width);
    }

    // Margins come after the level's bounds and so overrule them. The right one is tested first
    // and wins: with margins at 100 and 500 and a view 480 wide, x becomes 20.
    if (camera.right() > cameraRightMargin) {
        camera.x = whole(cameraRightMargin - camera.width);
    } else if (camera.x < cameraLeftMargin) {
        camera.x = cameraLeftMargin;
    }

    if (camera.y < ceilingYPos) {
        camera.y = ceilingYPos;
    } else if (camera.bottom() > floorYPos) {
        camera.y = whole(floorYPos - camera.height);
    }
}

void Level::RenderLayers() {
    for (const char* layer : {"container0", "container1", "fixedContainer"}) {
        levelStage->child(layer).visible = false;
    }
    // The sewers keep `container2` in the picture, and other levels keep `emptyContainer`.
    levelStage->child(LEVEL_TYPE == SEWER ? "emptyContainer" : "container2").visible = false;

    levelStageBitmapData = std::make_shared<BitmapData>(Utils::WIDTH, Utils::HEIGHT, false);
    levelStageBitmapData->draw(*levelStage);
    levelStageBitmap = std::make_shared<Bitmap>(levelStageBitmapData);
}

void Level::placeBackdrops() {
    const double x = whole(camera.x);
    const double y = whole(camera.y);
    Clip& far = levelStage->child("container0");
    far.visible = true;
    if (LEVEL_TYPE == SEWER) {
        // The drawing shifts the stage back by the camera: at y 120 the backdrop sits at 100 and
        // shows at -20, a sixth of the foreground's speed.
        far.placeAt(SEWER_BACKDROP_X, y / SEWER_PARALLAX_DIVISOR);
        return;
    }
    // Placed at the camera itself, it stands still on screen except for its offset.
    far.setPosition({x, y + layer0Offset});

    Clip& near = levelStage->child("container1");
    near.visible = true;
    // Scrolls at an eighth of the foreground's speed: at x 80 it sits at 70 and shows at -10.
    near.x = x - whole(x / PARALLAX_DIVISOR);
    near.y = y - whole(y / PARALLAX_DIVISOR) + layer1Offset;
}

void Level::composeScene() {
    for (const DisplayPtr& piece : Utils::topWorld->children()) {
        cull(*piece, piece->bounds(), camera);
    }
    Utils::world->placeAt(-camera.topLeft());
    Utils::topWorld->placeAt(-camera.topLeft());
    // The bitmap is a child of the world, so this cancels the world's shift and keeps it filling
    // the view.
    levelStageBitmap->placeAt(camera.topLeft());
    placeBackdrops();

    // The backdrops must be placed by now, and each later draw covers the earlier ones.
    levelStageBitmapData->draw(*levelStage, Matrix::translation(-camera.x, -camera.y));
    levelStageBitmapData->draw(*hero->entitySprite);
    levelStageBitmapData->draw(*effectsLayer);
}

}  // namespace morvane
