/*
 * Runs one pickup, which fades in, is culled against the camera and, once taken, records its bit
 * and leaves a particle behind. Taking it merely raises `destroy`: the owner then frees the sprite
 * and drops the item.
 */
#include "game/levels/items/item.h"

#include "engine/assets/library.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/level.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double HALF_SIZE = 10;  // px
constexpr double FADE_STEP = 0.2;
constexpr int FRAMES_PER_FADE_STEP = 3;

}  // namespace

Item::Item(const Kind& kind, Vec2 center)
    : xPos(center.x),
      yPos(center.y),
      aabb(Rect::around(center, HALF_SIZE, HALF_SIZE)),
      bit(kind.bit),
      itemSprite(addToWorld(kind.symbol, center)) {
    itemSprite->alpha = 0;
}

void Item::update(const Rect& camera) {
    // Every third update adds 0.2, so the item is opaque after about 15.
    if (itemSprite->alpha < 1 && ++alphaCounter == FRAMES_PER_FADE_STEP) {
        alphaCounter = 0;
        itemSprite->alpha = std::min(itemSprite->alpha + FADE_STEP, 1.0);
    }
    cull(*itemSprite, aabb, camera);
}

void Item::collected(Level& level) {
    SoundSystem::PlaySound("point");
    destroy = true;
    // Bits add up: 2 and 4 give 6.
    Utils::PlayerItems |= bit;
    level.particlesManager->pushParticle(makeClip("PointGetParticleSprite"),
                                         {.position = {xPos, yPos}, .friction = 0});
}

}  // namespace morvane
