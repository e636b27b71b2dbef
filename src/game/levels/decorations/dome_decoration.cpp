/*
 * Shows a whole dome until the hero passes a fixed height, then swaps the glass for its broken
 * frame and throws four shards, once. The glass is a clip of its own, because
 * updateScreenPosition() puts it in a different layer from the frame.
 */
#include "game/levels/decorations/dome_decoration.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/level.h"
#include "game/sound_system.h"

namespace morvane {
namespace {

constexpr double BREAK_Y = 96;  // of the hero, wherever the dome stands
constexpr Vec2 GLASS_OFFSET{14, 0};
constexpr int WHOLE_FRAME = 1;
constexpr int BROKEN_FRAME = 2;

constexpr int SHARDS = 4;
constexpr double FIRST_SHARD_X = 56;  // px
constexpr double SHARD_SPACING = 16;
constexpr double FIRST_SHARD_ANGLE = 135;  // degrees, clockwise from straight down
constexpr double SHARD_FAN = 22.5;
constexpr double SHARD_SPEED = 10;  // px per frame
constexpr double SHARD_FRICTION = 0.92;

}  // namespace

DomeDecoration::DomeDecoration(Level& level, const GenericScript& script)
    : LevelDecoration(level, script) {
    levelDecorationSprite = addToWorld("DomeSprite", position());
    glass = addToWorld("DomeGlassSprite", position() + GLASS_OFFSET);
    glass->gotoAndStop(WHOLE_FRAME);
}

void DomeDecoration::update() {
    // `broken` makes this a single event: without it, the sound and the shards would come again in
    // each update while the hero is below the line.
    if (broken || level.hero->getMidPosition().y <= BREAK_Y) {
        return;
    }
    SoundSystem::PlaySound("explosion");
    glass->gotoAndStop(BROKEN_FRAME);
    broken = true;
    for (int index = 0; index < SHARDS; ++index) {
        const ClipPtr shard = makeClip("DomeGlassParticleSprite");
        shard->gotoAndStop(index + 1);
        // The angles are 135, 157.5, 180 and 202.5 degrees. The first flies up and left at about
        // (-7.1, -7.1), the third straight up, and the last slightly right at about (3.8, -9.2).
        const double angle = toRadians(FIRST_SHARD_ANGLE + SHARD_FAN * index);
        level.particlesManager->pushParticle(
            shard, {.position = {xPos + FIRST_SHARD_X + SHARD_SPACING * index, yPos},
                    .velocity = Vec2{-std::sin(angle), std::cos(angle)} * SHARD_SPEED,
                    .friction = SHARD_FRICTION});
    }
}

void DomeDecoration::updateScreenPosition(const Rect& /*camera*/) {
    // Repeated at each call, so the order holds even after other clips have been raised.
    levelDecorationSprite->bringToFront();
    sendBehindSprites(*glass);
}

}  // namespace morvane
