/*
 * Draws the hero from the positions of its physics bodies. updateScreenPosition advances the gulp,
 * puts the eyes and glasses on the eye bodies, paints stalks and slime into entitySprite and then
 * updates the mouth. Eyes and glasses are placed in world coordinates, while the slime is drawn
 * relative to the camera's corner, where its sprite is pinned. ateEnemy starts the gulp, whose two
 * phases bend the outline until it ends. buildSprites must run first, since the other methods use
 * its clips.
 */
#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/slime_look.h"
#include "game/game_utils/achievements_manager.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr Glow RIM{.color = 0x2FA927, .alpha = 0.8, .radius = 1};
constexpr double GULP_RATE = 0.4;        // rad per frame
constexpr double GULP_SWELL = 3;         // px
constexpr double GROWN_ACCESSORY = 1.5;  // scale: a grown slime's eyes lie further apart

int chosenSkin() {
    return Utils::Slot.gameVariables[GameSlot::VARIABLE_SKIN];
}

}  // namespace

void Hero::buildSprites() {
    entitySprite = makeClip();
    entitySprite->glow = RIM;
    // It shows only through the scene bitmap, where it lies beneath the mouth.
    entitySprite->visible = false;
    eye1 = makeClip("Eye");
    eye2 = makeClip("Eye");
    glasses = makeClip("SunglassesSprite");
    for (const ClipPtr& clip : {entitySprite, eye1, eye2, glasses}) {
        Utils::world->addChild(clip);
    }
    if (chosenSkin() != 0) {
        AchievementsManager::SubmitAchievement("morvane2_5");
        glasses->gotoAndStop(chosenSkin());
    }
    showFace(true);
}

void Hero::showFace(bool shown) {
    eye1->visible = shown;
    eye2->visible = shown;
    glasses->visible = shown && chosenSkin() != 0;
}

void Hero::setEyeFrame(int frame) {
    eye1->gotoAndStop(frame);
    eye2->gotoAndStop(frame);
}

void Hero::echoLeftEye() {
    if (eye1->currentFrame() == EYE_IDLE) {
        // The oldest entry must be read before the shift overwrites it. A frame of the left eye
        // thus shows on the right one as many calls later as the buffer has entries.
        eye2->child("gfxHandle").gotoAndStop(eye1FrameBuffer.back());
        std::shift_right(eye1FrameBuffer.begin(), eye1FrameBuffer.end(), 1);
        eye1FrameBuffer.front() = eye1->child("gfxHandle").currentFrame();
    }
}

void Hero::onTop() {
    for (const ClipPtr& clip : {entitySprite, eye1, eye2, glasses}) {
        clip->bringToFront();
    }
    level.collisionsManager->setCollisionsOnTop();
}

void Hero::stopSprite() {
    for (const ClipPtr& eye : {eye1, eye2}) {
        if (eye->currentFrame() == EYE_IDLE) {
            eye->child("gfxHandle").stop();
        }
    }
}

void Hero::playSprite() {
    for (const ClipPtr& eye : {eye1, eye2}) {
        if (eye->currentFrame() == EYE_IDLE) {
            eye->child("gfxHandle").play();
        }
    }
}

void Hero::ateEnemy() {
    enlargeSinCounter = 0;
    enlargeCosCounter = -PI;
    isEnlarging = true;
    SoundSystem::PlaySound("increase");
}

void Hero::updateScreenPosition(const Rect& camera) {
    entitySprite->setPosition(camera.topLeft());
    entitySprite->graphics.clear();
    advanceGulp();
    if (!dead) {
        // The stalks read the bounds of the eye clips, so the face is placed first. The slime is
        // drawn last and covers the stalks where they overlap.
        placeFace();
        for (const ClipPtr& eye : {eye1, eye2}) {
            drawEyeStalk(entitySprite->graphics, getMidPosition() - camera.topLeft(),
                         eye->bounds().center() - camera.topLeft());
        }
        drawSlime(entitySprite->graphics, outline(camera));
    }
    mouth->updateScreenPosition(camera);
}

void Hero::advanceGulp() {
    if (isEnlarging) {
        // The sine phase reaches PI on the 8th frame and waits there, where its offset is 0. The
        // cosine phase runs from -PI to just past PI / 2, where its offset is nearly 0, and ends
        // the gulp on the 12th frame, so the outline settles without a visible jump.
        enlargeSinCounter = std::min(enlargeSinCounter + GULP_RATE, PI);
        enlargeCosCounter += GULP_RATE;
        isEnlarging = enlargeCosCounter <= PI / 2;
    }
}

std::array<Vec2, Hero::numCircles> Hero::outline(const Rect& camera) const {
    const Vec2 mid = getMidPosition();
    std::array<Vec2, numCircles> points;
    for (int i = 0; i < numCircles; ++i) {
        const Vec2 position = heroBodies[i]->position();
        points[i] = position - camera.topLeft();
        if (isEnlarging && position != mid) {
            const Vec2 outward = (position - mid) / distance(position, mid);
            // The sides first draw in, then bulge by up to 3 px. The lowest point of a round ring
            // has outward.y = 1 and keeps its height, while the top has -1 and rises by up to 6
            // px.
            points[i] += Vec2{outward.x * std::cos(enlargeCosCounter),
                              (outward.y - 1) * std::sin(enlargeSinCounter)} *
                         GULP_SWELL;
        }
    }
    return points;
}

void Hero::placeFace() {
    eye1->placeAt(eye_1->position());
    eye2->placeAt(eye_2->position());
    const Vec2 between = eye2->position() - eye1->position();
    glasses->placeAt(eye1->position() + between / 2);
    glasses->rotation = toDegrees(std::atan2(between.y - 1, between.x));

    // The pictures sit above their bodies, and stay on that side when the eyes swap places or
    // gravity turns.
    eye1->scaleY = down();
    eye2->scaleY = down();
    glasses->setScale(magnitude == 1 ? 1 : GROWN_ACCESSORY);
    // The setScale call above resets scaleY each frame, or this flip would compound. When the eyes
    // have swapped sides the rotation is near 180 degrees, and the extra minus turns the glasses
    // upright again.
    glasses->scaleY *= between.x < 0 ? -down() : down();
}

}  // namespace morvane
