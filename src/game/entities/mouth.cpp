/*
 * Runs the tongue shot and the slow gape of the mouth. For a shot, selectTarget fixes a point in
 * the world, and update then flies the tip out, pulses it on a hit and reels it in, each phase
 * ending with an action that the rule table maps to the next state. While ANIMATION is set, the
 * gape takes over update and the shot stands still. The mouth point is refreshed in
 * updateScreenPosition, so update works with the point from the last such call. How far the mouth
 * is open is stored only as the scaleY of entitySprite.
 */
#include "game/entities/mouth.h"

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/enemies/enemies_manager.h"
#include "game/entities/hero.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/sound_system.h"

namespace morvane {
namespace {

using enum AnimationManager::State;
using enum AnimationManager::Action;

// A shot that meets nothing goes from coming out straight to coming in. HitAction has a rule only
// while the tongue is coming out.
constexpr AnimationManager::Rule RULES[] = {
    {IsNonExistingState, ExistAction, IsClosedState},
    {IsClosedState, SpaceAction, IsComingOutState},
    {IsComingOutState, EndAction, IsComingInState},
    {IsComingOutState, HitAction, IsHitState},
    {IsHitState, EndAction, IsComingInState},
    {IsComingInState, EndAction, IsClosedState},
};

constexpr double REACH = 104;     // px
constexpr double OVERREACH = 24;  // px: a target this much further off is still reached
constexpr double OUT_SPEED = 16;  // px per frame
constexpr double IN_SPEED = 32;
constexpr double AT_TARGET = 8;  // px
constexpr double AT_MOUTH = 16;
constexpr int FRAMES_AT_TARGET = 4;
constexpr double PULSE_RATE = 0.3;  // rad per frame
constexpr double PULSE_SWELL = 1.5;

constexpr double WIDE_OPEN = 1.5;
constexpr double JAW_SPEED = 0.5;  // per frame
constexpr double GAPE_GOAL = 2.5;  // the gape eases toward this, and stops at wide open
constexpr double GAPE_SHUT_SPEED = 0.25;
constexpr int GAPE_FRAMES = 20;

constexpr int MOUTH_ORDINARY = 1;  // frames of `HeroMouthSprite`
constexpr int MOUTH_AGAPE = 2;
constexpr Color TONGUE_COLOR = 0xED1C5F;
constexpr double TONGUE_WIDTH = 3;  // px

}  // namespace

Mouth::Mouth(Level& level)
    : Entity(level), tongueContainer(makeClip()), tongueSprite(makeClip("HeroTongueSprite")) {
    entitySprite = makeClip("HeroMouthSprite");
    level.effectsLayer->addChild(entitySprite);
    level.effectsLayer->addChild(tongueContainer);
    tongueContainer->addChild(tongueSprite);
    animationManager.setRules(RULES);
    currentState = IsClosedState;
    Mouth::closeAnimation();
}

void Mouth::deleteMouth() {
    tongueSprite->removeFromParent();
    tongueContainer->removeFromParent();
    entitySprite->removeFromParent();
    animationManager.destroy();
}

void Mouth::openMouth() {
    entitySprite->gotoAndStop(MOUTH_ORDINARY);
    animationManager.performAction(SpaceAction);
}

void Mouth::openMouthAnimation() {
    ANIMATION = true;
    animCounter1 = 0;
    entitySprite->gotoAndStop(MOUTH_AGAPE);
}

void Mouth::gameOver() {
    tongueContainer->graphics.clear();
    closeAnimation();
}

void Mouth::resetMouth(Vec2 point) {
    xPos = point.x;
    yPos = point.y;
    moveTipTo(point);
    closeAnimation();
    ANIMATION = false;
}

void Mouth::closeAnimation() {
    opening() = 0;
    entitySprite->visible = false;
    tongueContainer->visible = false;
}

void Mouth::comingOutAnimation() {
    SoundSystem::PlaySound("digest");
    selectTarget();
}

void Mouth::hitAnimation() {
    counter1 = 0;
    counter2 = 0;
}

std::optional<Vec2> Mouth::findAimPoint() const {
    const Vec2 from = level.hero->aabb.center();
    std::optional<Vec2> best;
    double bestDistance = 0;
    const auto consider = [&](const Rect& box, Vec2 place, Vec2 aim) {
        // Nearness is measured from the middle of the hero's box to the target's position, not to
        // its aim point. The strict comparison keeps the first of two equals, so a device wins
        // over an enemy at the same distance.
        if (box.intersects(level.camera) && (!best || distance(from, place) < bestDistance)) {
            best = aim;
            bestDistance = distance(from, place);
        }
    };
    for (const auto& device : level.collisionsManager->levelCollisions) {
        if (device && device->isTongueCollision()) {
            consider(device->aabb, device->position(), device->position());
        }
    }
    for (const auto& enemy : level.enemiesManager->enemies) {
        if (enemy) {
            consider(enemy->aabb, enemy->position(), enemy->aimPoint());
        }
    }
    return best;
}

void Mouth::checkTarget() {
    IS_TARGET_ON = findAimPoint().has_value();
}

void Mouth::selectTarget() {
    Vec2 target;
    if (const std::optional<Vec2> aim = findAimPoint()) {
        // A target up to 128 px away is aimed at directly; a further one only gives the direction
        // of a 104 px shot. At 120 px the tip heads for the full 120, at 200 px for a point 104 px
        // out.
        const double length = distance(*aim, position());
        target =
            length > REACH + OVERREACH ? position() + (*aim - position()) * (REACH / length) : *aim;
    } else {
        // With y pointing down, PI is straight up, so this picks a direction within 78.75 degrees
        // of it. The blind shot goes 52 px.
        const double upward = randomBetween(9 * PI / 16, 23 * PI / 16);
        target = position() + Vec2{std::sin(upward), std::cos(upward)} * (REACH / 2);
    }
    targetXPos = target.x;
    targetYPos = target.y;
    moveTipTo(position());
}

void Mouth::update() {
    checkTarget();
    if (ANIMATION) {
        gape();
    } else if (currentState == IsComingOutState) {
        flyOut();
    } else if (currentState == IsHitState) {
        pulse();
    } else if (currentState == IsComingInState) {
        reelIn();
    }
}

void Mouth::flyOut() {
    int& framesAtTarget = counter1;
    widen();
    const Vec2 way = Vec2{targetXPos, targetYPos} - tip();
    const double length = way.length();
    // From 104 px away, six steps of 16 leave 8 px; four quarter steps follow, and an undisturbed
    // flight ends on the tenth update. Short distances are not divided by, so a tip already on its
    // target does no harm.
    const Vec2 step = length < OUT_SPEED ? way / 4 : way * (OUT_SPEED / length);
    moveTipTo(tip() + step);
    if (length <= AT_TARGET && ++framesAtTarget == FRAMES_AT_TARGET) {
        framesAtTarget = 0;
        animationManager.performAction(EndAction);
    }
    // Probes half a step beyond the new tip. If the flight has just ended above, HitAction finds
    // no rule for the new state.
    if (level.hero->GetBody(tip() + step / 2)) {
        animationManager.performAction(HitAction);
    }
}

void Mouth::pulse() {
    double& pulsePhase = counter2;
    widen();
    pulsePhase += PULSE_RATE;
    tongueSprite->setScale(1 + PULSE_SWELL * std::sin(pulsePhase));
    if (pulsePhase >= PI) {
        // The phase passes PI on the 11th frame, at 3.3, where the sine is negative and the scale
        // about 0.76, so it has to be put back to 1.
        tongueSprite->setScale(1);
        animationManager.performAction(EndAction);
    }
}

void Mouth::reelIn() {
    const Vec2 way = position() - tip();
    const double length = way.length();
    // The way is taken anew each frame, so the tongue follows a moving hero. Beyond 64 px the tip
    // covers 32 px per frame, then half of what remains; near the mouth, wide-open jaws shut in
    // three frames.
    moveTipTo(tip() + (length <= 2 * IN_SPEED ? way / 2 : way * (IN_SPEED / length)));
    if (length <= AT_MOUTH) {
        opening() -= JAW_SPEED;
        if (opening() <= 0) {
            animationManager.performAction(EndAction);
        }
    }
}

void Mouth::gape() {
    int& framesAgape = animCounter1;
    if (framesAgape < GAPE_FRAMES) {
        // From shut, steps of a tenth toward 2.5 pass 1.5 on the ninth frame, whereas a goal of
        // 1.5 would only be approached. The mouth is then held for 20 frames, counting that one,
        // and shuts in six.
        opening() += (GAPE_GOAL - opening()) / 10;
        if (opening() >= WIDE_OPEN) {
            opening() = WIDE_OPEN;
            ++framesAgape;
        }
    } else {
        opening() = std::max(opening() - GAPE_SHUT_SPEED, 0.0);
        ANIMATION = opening() > 0;
    }
}

void Mouth::widen() {
    opening() = std::min(opening() + JAW_SPEED, WIDE_OPEN);
}

void Mouth::moveTipTo(Vec2 point) {
    tongueXPos = point.x;
    tongueYPos = point.y;
}

void Mouth::updateScreenPosition(const Rect& camera) {
    const Hero& hero = *level.hero;
    const Vec2 betweenEyes = (hero.eye_1->position() + hero.eye_2->position()) / 2;
    xPos = betweenEyes.x;
    yPos = betweenEyes.y;
    entitySprite->placeAt(position() - camera.topLeft());
    tongueContainer->placeAt(tip() - camera.topLeft());

    entitySprite->visible = opening() > 0;
    if (!entitySprite->visible) {
        tongueContainer->visible = false;
    } else if (!ANIMATION && hero.currentState != IsGameOverState) {
        tongueContainer->visible = true;
        drawTongue();
    }
}

void Mouth::drawTongue() {
    Graphics& graphics = tongueContainer->graphics;
    graphics.clear();
    graphics.lineStyle(TONGUE_WIDTH, TONGUE_COLOR, 1, Graphics::Caps::Square);
    // The container stands at the tip, so the mouth point is given relative to it and the line
    // ends at the origin.
    graphics.moveTo(position() - tip());
    graphics.lineTo({0, 0});
}

}  // namespace morvane
