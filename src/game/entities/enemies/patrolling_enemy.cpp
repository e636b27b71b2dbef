/*
 * Drives a creature through wandering, staring, charging and hanging on the tongue, with one body
 * of code for both kinds and a Species record for their differences. In each update the current
 * state's method sets the velocity, move applies it, and meetHero then tests the box at the new
 * place. State changes follow RULES, and the entry hooks set the speed limits and friction. The
 * states share counter1 for different counts, so its value at a change of state matters.
 */
#include "game/entities/enemies/patrolling_enemy.h"

#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/levels/world_layer.h"

namespace morvane {
namespace {

using enum AnimationManager::State;
using enum AnimationManager::Action;

constexpr AnimationManager::Rule RULES[] = {
    {IsWalkingState, SeesHeroAction, IsStandingState},
    {IsStandingState, EndAction, IsAttackingState},
    {IsStandingState, OutOfRangeAction, IsWalkingState},
    {IsAttackingState, EndAction, IsWalkingState},
    {IsWalkingState, TongueAction, IsTrappedState},
    {IsStandingState, TongueAction, IsTrappedState},
    {IsAttackingState, TongueAction, IsTrappedState},
    {IsTrappedState, EndAction, IsWalkingState},
    {IsTrappedState, GameOverAction, IsGameOverState},
};

constexpr double WANDER_SPEED = 3;  // px per frame, on each axis
constexpr double WANDER_FRICTION = 0.98;
constexpr double CHARGE_SPEED = 5;
constexpr double CHARGE_FRICTION = 0.8;
constexpr double TURNING_SPEED = 0.0001;  // enough to face a side, too little to move
constexpr double ARRIVAL_DISTANCE = 12;   // px
constexpr double LEAST_TURN = PI / 4;     // between one patrol point and the next
constexpr int STARE_TIME = 10;            // frames
constexpr Vec2 CHARGE_AIM{0, -8};         // from the hero's middle
constexpr Rect HIT_BOX{-7, -8, 16, 24};

}  // namespace

// The charge may go 2 * 32 = 64 px from home, and with no delay the first frame beyond that ends
// it.
const PatrollingEnemy::Species PatrollingEnemy::FISH{
    .symbol = "FishEnemySprite",
    .range = 32,
    .pull = 0.25,
    .sight = 96,
    .noticeDelay = 30,
    .leash = Leash::Itself,
    .giveUpDelay = 0,
    .cullRadius = 48,
    .raised = false,
};

// The charge ends when the hero is over 2 * 64 = 128 px from the wasp's home. The first 30 such
// frames are only counted, and the next one gives up; they need not be consecutive.
const PatrollingEnemy::Species PatrollingEnemy::WASP{
    .symbol = "WaspEnemySprite",
    .range = 64,
    .pull = 0.5,
    .sight = 80,
    .noticeDelay = 0,
    .leash = Leash::Hero,
    .giveUpDelay = 30,
    .cullRadius = 64,
    .raised = true,
};

PatrollingEnemy::PatrollingEnemy(Level& level, const GenericScript& script, const Species& species)
    : Enemy(level, script.x, script.y, species.symbol), species(species) {
    animationManager.setRules(RULES);
    currentState = IsWalkingState;
    // currentState was assigned directly, so the hook that sets the wandering limits has to be
    // called by hand.
    PatrollingEnemy::walkingAnimation();
    // Must come before setTargetPoint, which draws its radius from range; the base class leaves
    // that at -1.
    range = species.range;
    setTargetPoint();
}

void PatrollingEnemy::update() {
    const Vec2 hero = level.hero->getMidPosition();
    switch (currentState) {
        case IsWalkingState:
            wander(hero);
            break;
        case IsStandingState:
            stare(hero);
            break;
        case IsAttackingState:
            charge(hero);
            break;
        case IsTrappedState:
            rideTongue();
            break;
        default:
            break;
    }
    move();
    meetHero({xPos + HIT_BOX.x, yPos + HIT_BOX.y, HIT_BOX.width, HIT_BOX.height});
    cull(*entitySprite, Rect::around(position(), species.cullRadius, species.cullRadius),
         level.camera);
}

void PatrollingEnemy::updateScreenPosition(const Rect& /*camera*/) {
    placeSprite();
    if (species.raised) {
        entitySprite->bringToFront();
    }
}

void PatrollingEnemy::setTargetPoint() {
    double angle = 0;
    // Draws again until the direction differs enough from the last one: after an angle of 1.0,
    // anything between about 0.21 and 1.79 is refused. The starting value of lastDir lets the
    // first draw through.
    do {
        angle = randomBetween(0, 2 * PI);
    } while (std::abs(angle - lastDir) < LEAST_TURN);
    lastDir = angle;
    // An even draw of the radius, not of the area, makes points near home more frequent.
    const double radius = randomBetween(0, range);
    xTarget = originalXPos + std::sin(angle) * radius;
    yTarget = originalYPos + std::cos(angle) * radius;
}

void PatrollingEnemy::wander(Vec2 hero) {
    const Vec2 toTarget = Vec2{xTarget, yTarget} - position();
    const double remaining = toTarget.length();
    // Exactly on the target the length is 0, and dividing by it would put NaN into the velocity
    // and then the position.
    if (remaining > 0) {
        accelerate(toTarget / remaining * species.pull);
    }
    if (remaining <= ARRIVAL_DISTANCE) {
        setTargetPoint();
    }

    int& framesInSight = counter1;
    const bool inSight = distance(position(), hero) <= species.sight &&
                         distance(position(), home()) <= species.sight;
    const bool facesHero = facingRight == (hero.x >= xPos);
    // The count goes up before the facing test, so frames with its back to the hero count too, and
    // losing sight does not clear it. A fish needs more than 30 frames, so it can react on the
    // 31st at the earliest.
    if (inSight && ++framesInSight > species.noticeDelay && facesHero) {
        animationManager.performAction(SeesHeroAction);
    }
}

void PatrollingEnemy::stare(Vec2 hero) {
    // move derives facingRight from the sign of xVel, so this tiny speed is what turns the
    // creature towards the hero.
    xVel = hero.x < xPos ? -TURNING_SPEED : TURNING_SPEED;
    yVel = 0;
    if (level.hero->currentState == IsGameOverState) {
        animationManager.performAction(OutOfRangeAction);
    }
    if (++counter1 > STARE_TIME) {
        animationManager.performAction(EndAction);
    }
}

void PatrollingEnemy::charge(Vec2 hero) {
    // Half the gap is far more than the limits allow, so move cuts it down: 40 px to the right
    // adds 20, and the creature advances 5.
    accelerate((hero + CHARGE_AIM - position()) / 2);

    int& framesOffLeash = counter1;
    const Vec2 leashed = species.leash == Leash::Hero ? hero : position();
    if (distance(leashed, home()) <= 2 * range) {
        return;
    }
    // A fish must leave the count at 0: wandering, it would take it for frames in sight.
    if (framesOffLeash < species.giveUpDelay) {
        ++framesOffLeash;
    } else {
        animationManager.performAction(EndAction);
    }
}

void PatrollingEnemy::accelerate(Vec2 by) {
    xVel += by.x;
    yVel += by.y;
}

void PatrollingEnemy::move() {
    // The limits hold for each axis, so a diagonal wanderer can reach about 4.2 px per frame.
    // Friction comes after the step and only affects the next frame.
    xVel = std::clamp(xVel, -maxXVel, maxXVel);
    yVel = std::clamp(yVel, -maxYVel, maxYVel);
    xPos += xVel;
    yPos += yVel;
    xVel *= friction;
    yVel *= friction;
    facingRight = xVel > 0;
}

void PatrollingEnemy::walkingAnimation() {
    maxXVel = maxYVel = WANDER_SPEED;
    friction = WANDER_FRICTION;
}

void PatrollingEnemy::standingAnimation() {
    // Drops the frames in sight; a fish arrives here with at least 31, which would end its stare
    // at once.
    counter1 = 0;
}

void PatrollingEnemy::attackAnimation() {
    // Drops the frames of the stare, which would otherwise shorten the wasp's wait before giving
    // up.
    counter1 = 0;
    maxXVel = maxYVel = CHARGE_SPEED;
    friction = CHARGE_FRICTION;
}

void PatrollingEnemy::trappedAnimation() {
    xVel = 0;
    yVel = 0;
}

}  // namespace morvane
