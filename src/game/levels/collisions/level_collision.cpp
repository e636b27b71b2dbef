#include "game/levels/collisions/level_collision.h"

#include "game/entities/hero.h"
#include "game/levels/level.h"

namespace morvane {

void LevelCollision::cullWithin(double side) {
    cull(*levelCollisionSprite, Rect::around(position(), side / 2, side / 2), level.camera);
}

void killHero(Hero& hero) {
    hero.animationManager.performAction(AnimationManager::GameOverAction);
}

}  // namespace morvane
