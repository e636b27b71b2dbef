/*
 * Runs a beetle through a cycle of lying buried, climbing out, attacking and burrowing back, with
 * a side path for being caught by the tongue and dropped. Each update does the current state's
 * work, which ends the state through the rule table, and then checks for the hero. The table's
 * hooks switch the art and reset what the next state counts on. `counter1` is shared: it counts
 * watched frames while buried and elapsed frames during the attack.
 */
#include "game/entities/enemies/beetle_enemy.h"

#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/entities/particles/sand_grain.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

using enum AnimationManager::State;
using enum AnimationManager::Action;

// A buried beetle has no rule for TongueAction, so the tongue cannot trap it.
constexpr AnimationManager::Rule RULES[] = {
    {IsStandingState, EndAction, IsComingOutState},
    {IsComingOutState, EndAction, IsAttackingState},
    {IsAttackingState, EndAction, IsComingInState},
    {IsComingInState, EndAction, IsStandingState},
    {IsComingOutState, TongueAction, IsTrappedState},
    {IsAttackingState, TongueAction, IsTrappedState},
    {IsComingInState, TongueAction, IsTrappedState},
    {IsTrappedState, EndAction, IsFallingState},
    {IsFallingState, GroundCollisionAction, IsStandingState},
    {IsTrappedState, GameOverAction, IsGameOverState},
};

// In frames.
constexpr int STIR_AFTER = 30;
// Counted from the same start as STIR_AFTER, which leaves 15 frames of stirring sand as a warning.
constexpr int CLIMB_AFTER = 45;
constexpr int ATTACK_TIME = 60;
constexpr int CLIMB_END = 6;
constexpr int BURROW_END = 7;

// In pixels.
constexpr double WIDTH = 20;
constexpr double HEIGHT = 12;
constexpr double AIM_HEIGHT = 8;
constexpr double RANGE_STEP = 16;  // only whole steps of the range spread its spots
constexpr double GRAIN_SPREAD = 8;
// Far up and left of the origin, to keep a buried beetle away from the hero while meetHero still
// runs.
constexpr Rect BURIED_BOX{-10000, -10000, WIDTH, HEIGHT};

constexpr double GRAVITY = 1;  // px per frame, each frame
constexpr int BURST_GRAINS = 10;
constexpr double SPRAY_FRICTION = 0.89;
constexpr double PUFF_FRICTION = 0.99;

bool coinFlip() {
    return randomUnit() > 0.5;
}

/// In any direction of the upper half.
Vec2 randomUpward(double slowest, double fastest) {
    const double speed = randomBetween(slowest, fastest);
    // Sine gives x and cosine y, so this half turn keeps y at or below zero, which is up. An angle
    // of PI throws straight up.
    const double angle = randomBetween(PI / 2, 3 * PI / 2);
    return Vec2{std::sin(angle), std::cos(angle)} * speed;
}

}  // namespace

BeetleEnemy::BeetleEnemy(Level& level, const GenericScript& script)
    : Enemy(level, script.x, script.y, "BeetleEnemySprite") {
    animationManager.setRules(RULES);
    currentState = IsStandingState;
    // Setting the state directly runs no hook, so the buried look and the zeroed counter are set
    // up by hand.
    BeetleEnemy::standingAnimation();
    range = script.width;
}

Vec2 BeetleEnemy::aimPoint() const {
    return {xPos, yPos - AIM_HEIGHT};
}

void BeetleEnemy::update() {
    switch (currentState) {
        case IsStandingState:
            lurk();
            break;
        case IsComingOutState:
            if (phaseAnimation().currentFrame() == CLIMB_END) {
                animationManager.performAction(EndAction);
            }
            break;
        case IsAttackingState:
            // The counter starts at 0 in attackAnimation, so the attack ends on its 61st update.
            if (++counter1 > ATTACK_TIME) {
                animationManager.performAction(EndAction);
            }
            break;
        case IsComingInState:
            burrow();
            break;
        case IsFallingState:
            fall();
            break;
        case IsTrappedState:
            dangle();
            break;
        default:
            break;
    }
    // Read after the switch, so a beetle that has just started to climb can be touched in the same
    // frame.
    meetHero(currentState == IsStandingState
                 ? BURIED_BOX
                 : Rect{xPos - WIDTH / 2, yPos - HEIGHT, WIDTH, HEIGHT});
}

void BeetleEnemy::lurk() {
    int& framesWatched = counter1;
    const Rect zone = Rect::around(home(), range, range / 2);
    // The frames must follow one another: once the camera leaves the zone, the count starts again
    // from 0.
    framesWatched = level.camera.intersects(zone) ? framesWatched + 1 : 0;
    // Equality makes this happen once per wait, before sand starts to fly at the chosen spot. A
    // range of 40 allows 32 px to either side of home, and one below 16 keeps the beetle at home.
    if (framesWatched == STIR_AFTER) {
        const double spread = whole(range / RANGE_STEP) * RANGE_STEP;
        xPos = originalXPos + randomBetween(-spread, spread);
    } else if (framesWatched > STIR_AFTER) {
        if (coinFlip()) {
            const Vec2 velocity = randomUpward(1, 3);
            throwGrain(makeSandGrain(), velocity, SPRAY_FRICTION);
        }
        if (framesWatched >= CLIMB_AFTER) {
            animationManager.performAction(EndAction);
        }
    }
}

void BeetleEnemy::burrow() {
    if (phaseAnimation().currentFrame() == BURROW_END) {
        animationManager.performAction(EndAction);
    }
    if (coinFlip()) {
        const ClipPtr grain = makeSandGrain();
        // Fainter grains rise faster: an alpha of 1 gives a speed of 1 to 2, and 0.5 gives 2 to 3.
        const double speed = randomBetween(1, 2) + (1 - grain->alpha) * 2;
        throwGrain(grain, {0, -speed}, PUFF_FRICTION);
    }
}

void BeetleEnemy::fall() {
    // Speed grows before the move, so from rest the beetle drops 1, 2, then 3 px a frame.
    yVel += GRAVITY;
    yPos += yVel;
    if (yPos > originalYPos) {
        animationManager.performAction(GroundCollisionAction);
        // Landing usually overshoots, so the beetle is put back on the surface before the burst,
        // which starts at its position. It keeps its x.
        yPos = originalYPos;
        yVel = 0;
        sandParticles();
    }
}

void BeetleEnemy::dangle() {
    const Mouth& mouth = *level.hero->mouth;
    const Vec2 toMouth = mouth.position() - mouth.tip();
    // Turns the beetle along the tongue. With the mouth straight above the tip, atan2 gives -90
    // degrees and the rotation is 0.
    entitySprite->child("gfxHandle").rotation = -90 - toDegrees(std::atan2(toMouth.y, toMouth.x));
    rideTongue();
}

void BeetleEnemy::standingAnimation() {
    // Undoes the turn that dangle left, or the next climb would start tilted.
    entitySprite->child("gfxHandle").rotation = 0;
    entitySprite->visible = false;
    counter1 = 0;
}

void BeetleEnemy::comingOutAnimation() {
    entitySprite->visible = true;
    showPhase(CLIMBING);
    sandParticles();
}

void BeetleEnemy::attackAnimation() {
    counter1 = 0;
    showPhase(ATTACKING);
}

void BeetleEnemy::comingInAnimation() {
    counter1 = 0;
    showPhase(BURROWING);
}

void BeetleEnemy::trappedAnimation() {
    xVel = 0;
    yVel = 0;
    showPhase(DANGLING);
}

void BeetleEnemy::showPhase(Phase phase) {
    // The outer clip's frame selects the phase, so it must change before the inner clip is looked
    // up and restarted. Starting at frame 1 lets update wait for the frame that ends the phase.
    entitySprite->child("gfxHandle").gotoAndStop(phase);
    phaseAnimation().gotoAndPlay(1);
}

void BeetleEnemy::sandParticles() {
    for (int grain = 0; grain < BURST_GRAINS; ++grain) {
        const Vec2 velocity = randomUpward(3, 6);
        throwGrain(makeSandGrain(), velocity, SPRAY_FRICTION);
    }
}

void BeetleEnemy::throwGrain(ClipPtr grain, Vec2 velocity, double grainFriction) {
    const Vec2 start{xPos + randomBetween(-GRAIN_SPREAD, GRAIN_SPREAD), yPos};
    level.particlesManager->pushParticle(
        std::move(grain), {.position = start, .velocity = velocity, .friction = grainFriction});
}

}  // namespace morvane
