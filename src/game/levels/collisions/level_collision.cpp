#include "game/levels/collisions/level_collision.h"

#include "game/entities/hero.h"

namespace morvane {

void killHero(Hero& hero) {
    hero.animationManager.performAction(AnimationManager::GameOverAction);
}

}  // namespace morvane
