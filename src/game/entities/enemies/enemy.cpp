/*
 * Carries a creature from its first contact with the hero to being swallowed. Once a kind has
 * moved, meetHero stores its new box and tests it against the hero and then the flying tongue tip,
 * and a catch sends an action to both the creature and the mouth. A trapped creature copies the
 * tip's position through rideTongue until the mouth has closed on it, and entering IsGameOverState
 * then runs gameOverAnimation, which raises destroy.
 */
#include "game/entities/enemies/enemy.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/game_utils/achievements_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

using enum AnimationManager::State;
using enum AnimationManager::Action;

constexpr double TIP_REACH = 12;        // px around the tongue's tip
constexpr double SHRINK_DISTANCE = 32;  // px from the mouth
constexpr double REGROWTH = 0.2;        // scale per frame
constexpr int MEALS_FOR_ACHIEVEMENT = 100;

}  // namespace

Enemy::Enemy(Level& level, double x, double y, std::string_view symbol)
    : Entity(level), originalXPos(whole(x)), originalYPos(whole(y)) {
    // The position starts from the whole-pixel home, not from x and y, so a new creature stands
    // exactly at home.
    xPos = originalXPos;
    yPos = originalYPos;
    entitySprite = makeClip(symbol);
    Utils::world->addChild(entitySprite);
}

void Enemy::deleteEnemy() {
    animationManager.destroy();
    entitySprite->removeFromParent();
}

void Enemy::updateScreenPosition(const Rect& /*camera*/) {
    placeSprite();
    entitySprite->bringToFront();
}

void Enemy::placeSprite() {
    entitySprite->x = nearest(xPos);
    entitySprite->y = nearest(yPos);
    entitySprite->child("gfxHandle").scaleX = facingRight ? -1 : 1;
}

void Enemy::rideTongue() {
    const Mouth& mouth = *level.hero->mouth;
    // A patrolling kind still runs its move step after this, and any speed left over would push it
    // off the tip.
    xVel = 0;
    yVel = 0;
    xPos = mouth.tongueXPos;
    yPos = mouth.tongueYPos;
    if (mouth.currentState == IsComingInState) {
        // Shrinks with the distance to the mouth: 16 px away gives 16 / 32 = 0.5, and 32 px or
        // more leaves full size.
        entitySprite->setScale(
            std::min(1.0, distance(position(), mouth.position()) / SHRINK_DISTANCE));
    }
    // The hero's death is tested first, so a creature on the tongue of a dying hero is let go even
    // if the mouth is already closed.
    if (level.hero->currentState == IsGameOverState) {
        animationManager.performAction(EndAction);
    } else if (mouth.currentState == IsClosedState) {
        animationManager.performAction(GameOverAction);
    }
}

void Enemy::gameOverAnimation() {
    if (++Utils::Slot.gameVariables[GameSlot::VARIABLE_ENEMIES_EATEN] >= MEALS_FOR_ACHIEVEMENT) {
        AchievementsManager::SubmitAchievement("morvane2_6");
    }
    destroy = true;
    level.hero->ateEnemy();
}

void Enemy::meetHero(const Rect& hitBox) {
    aabb = hitBox;
    if (currentState != IsTrappedState) {
        // A creature let go at scale 0.5 passes through 0.7 and 0.9 and is back at 1 in the third
        // frame.
        entitySprite->setScale(std::min(entitySprite->scaleX + REGROWTH, 1.0));
    }

    Hero& hero = *level.hero;
    Mouth& mouth = *hero.mouth;
    const bool harmless = currentState == IsTrappedState || currentState == IsGameOverState;
    if (!harmless && hero.aabb.intersects(aabb)) {
        hero.animationManager.performAction(GameOverAction);
        // Limited to an attacker because EndAction has other meanings elsewhere: a patroller that
        // is still staring would start its charge on it.
        if (currentState == IsAttackingState) {
            animationManager.performAction(EndAction);
        }
    } else if (mouth.currentState == IsComingOutState &&
               Rect::around(mouth.tip(), TIP_REACH, TIP_REACH).intersects(aabb)) {
        touchedByTongue();
        animationManager.performAction(TongueAction);
        mouth.animationManager.performAction(HitAction);
    }
}

}  // namespace morvane
