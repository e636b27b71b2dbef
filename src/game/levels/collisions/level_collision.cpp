/*
 * Shared helpers for the hazards: culling a clip around its position, flashing a light with a
 * chime, and sending the hero into the game-over action.
 */
#include "game/levels/collisions/level_collision.h"

#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/level.h"
#include "game/sound_system.h"

namespace morvane {

void LevelCollision::cullWithin(double side) {
    // Rect::around takes half extents: a side of 96 reaches 48 px each way.
    cull(*levelCollisionSprite, Rect::around(position(), side / 2, side / 2), level.camera);
}

void LevelCollision::flash(ClipPtr light) const {
    SoundSystem::PlaySound("checkpoint");
    level.particlesManager->pushParticle(std::move(light), {.position = position(), .friction = 0});
}

void killHero(Hero& hero) {
    hero.animationManager.performAction(AnimationManager::GameOverAction);
}

}  // namespace morvane
