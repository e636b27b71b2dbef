/*
 * Fixes each kill zone once, in the constructor, and afterwards only compares the hero's box with
 * it and calls killHero on contact. The spike strip inherits the plain box test and supplies
 * another box, while the grinder tests height alone.
 */
#include "game/levels/collisions/kill_zones.h"

#include "engine/assets/library.h"
#include "game/entities/hero.h"

namespace morvane {
namespace {

// In px.
constexpr double SPIKE_DEPTH = 16;
constexpr double SPIKE_SAFE_END = 4;
constexpr double BLADE_WIDTH = 16;
constexpr double BLADES_Y = 96;
constexpr double GRINDER_REACH = 104;

constexpr int BLADE_COUNT = 16;

}  // namespace

InstantDeathAreaCollision::InstantDeathAreaCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    aabb = area();
}

void InstantDeathAreaCollision::checkCollision(Hero& hero) {
    if (hero.aabb.intersects(aabb)) {
        killHero(hero);
    }
}

DoubleSpikeCollision::DoubleSpikeCollision(Level& level, const GenericScript& script)
    : InstantDeathAreaCollision(level, script) {
    const bool onCeiling = rotation != 0;
    levelCollisionSprite = addToWorld("DoubleSpikeSprite", position());
    levelCollisionSprite->scaleY = onCeiling ? -1 : 1;
    // Replaces the full area() set by the base constructor. At x 100, y 200 and width 64 a floor
    // strip kills in x 104 to 160, y 184 to 200; a ceiling strip in y 200 to 216.
    aabb = {xPos + SPIKE_SAFE_END, onCeiling ? yPos : yPos - SPIKE_DEPTH,
            width - 2 * SPIKE_SAFE_END, SPIKE_DEPTH};
}

GrinderCollision::GrinderCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script) {
    levelCollisionSprite = addToWorld("GrinderCollisionSprite", position());
    for (int i = 0; i < BLADE_COUNT; ++i) {
        ClipPtr blade = makeClip("GrinderSpikeAnimSprite");
        blade->placeAt(BLADE_WIDTH * i, BLADES_Y);
        levelCollisionSprite->addChild(std::move(blade));
    }
}

void GrinderCollision::checkCollision(Hero& hero) {
    // Only the hero's top edge counts, so this kind sets no aabb.
    if (hero.aabb.y < yPos + GRINDER_REACH) {
        killHero(hero);
    }
}

}  // namespace morvane
