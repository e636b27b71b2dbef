/*
 * Draws boxes of liquid and applies their effect on the hero: water slows and lifts the ring
 * bodies, acid kills. The shared base builds the picture, and pools with a surface add waves to
 * it. Water tests a box fixed at construction and keeps its state between frames in waterFriction
 * and IS_COLLIDING. The manager's WATER_ALREADY_COLLIDED keeps a second pool from acting on a hero
 * that another has claimed. Acid keeps no such state and takes its box afresh from yPos in
 * update(), so it follows a moving surface.
 */
#include "game/levels/collisions/pools.h"

#include <algorithm>

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/collisions/bubbles.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/sound_system.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr double WAVE_HEIGHT = 8;  // px
constexpr double WAVE_WIDTH = 64;  // px
constexpr double BUBBLE_FRICTION = 0.95;

// What water does to each ring body in each frame.
constexpr double THICKENING = 0.00001;  // taken off the water's friction factor
constexpr double THICKEST = 0.6;
constexpr double SMALL_RISE_DAMPING = 0.9;
constexpr double GROWN_RISE_DAMPING = 0.85;
constexpr double FLOAT_JITTER = 16;   // px either side of the surface
constexpr double FLOAT_SLACK = 1000;  // px of depth for an impulse of 1
constexpr double OPEN_WATER_LIFT = 0.02;
constexpr double DEEP_WATER_LIFT = 0.015;
constexpr double MAX_SWIM_SPEED = 2;  // m/s

constexpr double SPLASH_FRICTION = 0.98;

constexpr double HARMLESS_ACID_DEPTH = 16;  // px at the bottom of the pool
constexpr double SEWER_OVERDRAW = 16;       // px of liquid beyond the screen

}  // namespace

PoolCollision::PoolCollision(Level& level, const GenericScript& script,
                             std::string_view liquidSymbol)
    : LevelCollision(level, script), liquid(makeClip(liquidSymbol)) {
    levelCollisionSprite = addContainerToWorld();
    liquid->setWidth(width);
    liquid->setHeight(height);
    levelCollisionSprite->addChild(liquid);
}

void PoolCollision::addWaves(std::string_view waveSymbol, double overhang) {
    const double span = width + overhang;
    liquid->x = -overhang;
    liquid->y = WAVE_HEIGHT;
    liquid->setWidth(span);
    liquid->setHeight(height - WAVE_HEIGHT);

    const ClipPtr strip = makeClip();
    // Blended like the liquid, or the two would meet in a seam.
    strip->blendMode = liquid->blendMode;
    // Two waves more than the whole ones that fit, and the mask cuts off what sticks out. A span
    // of 200 with waves 64 px wide gets 3 + 2 = 5 of them, or 320 px.
    for (int i = 0; i < whole(span / WAVE_WIDTH) + 2; ++i) {
        const ClipPtr wave = makeClip(waveSymbol);
        wave->x = i * wave->width() - overhang;
        strip->addChild(wave);
    }
    const ClipPtr mask = makeClip("GenericMask");
    mask->x = -overhang;
    mask->setWidth(span);
    mask->setHeight(height);
    levelCollisionSprite->addChild(strip);
    levelCollisionSprite->addChild(mask);
    strip->setMask(*mask);
}

void PoolCollision::placeOnTop() {
    levelCollisionSprite->placeAt(position());
    levelCollisionSprite->bringToFront();
}

void PoolCollision::bubbleNowAndThen() {
    // About one call in ten releases a bubble.
    if (randomUnit() * 100 > 90) {
        releaseBubble(level, area(), BUBBLE_FRICTION, waterline());
    }
}

double PoolCollision::waterline() const {
    return yPos + WAVE_HEIGHT;
}

WaterCollision::WaterCollision(Level& level, const GenericScript& script)
    : WaterCollision(level, script, {.hasSurface = true, .lift = OPEN_WATER_LIFT}) {}

WaterNoWavesCollision::WaterNoWavesCollision(Level& level, const GenericScript& script)
    : WaterCollision(level, script, {.hasSurface = false, .lift = DEEP_WATER_LIFT}) {}

WaterCollision::WaterCollision(Level& level, const GenericScript& script, Kind kind)
    : PoolCollision(level, script, "WaterAlphaLiquid"), kind(kind) {
    aabb = area();
    // Set before addWaves(), which copies the blend mode to the strip.
    liquid->blendMode = BlendMode::HardLight;
    if (kind.hasSurface) {
        addWaves("WaterSprite");
    }
}

void WaterCollision::update() {
    cull(*levelCollisionSprite, aabb, level.camera);
}

void WaterCollision::checkCollision(Hero& hero) {
    // Leaving resets the friction, so the next dive starts in thin water. It also splashes once,
    // in the first frame outside.
    if (!aabb.intersects(hero.aabb)) {
        waterFriction = 1;
        if (IS_COLLIDING) {
            waterSplash(hero);
        }
        IS_COLLIDING = false;
        return;
    }

    CollisionsManager& manager = *level.collisionsManager;
    // Another pool has claimed the hero. Without this, a hero where two pools overlap would be
    // slowed and lifted twice. This pool's own friction and IS_COLLIDING stay as they were.
    if (manager.WATER_ALREADY_COLLIDED) {
        return;
    }
    manager.WATER_ALREADY_COLLIDED = true;
    for (Body* body : hero.heroBodies) {
        carry(*body);
    }
    if (!IS_COLLIDING) {
        waterSplash(hero);
    }
    IS_COLLIDING = true;
    manager.IN_MY_WATER = true;
}

void WaterCollision::updateScreenPosition(const Rect& camera) {
    placeOnTop();
    if (aabb.intersects(camera)) {
        bubbleNowAndThen();
    }
}

// y grows downwards, so a positive y velocity is a fall. Falling and sideways motion are slowed by
// waterFriction, which changes over time; rising is slowed by a fixed factor that depends on the
// hero's size.
void WaterCollision::carry(Body& body) {
    const bool grown = Utils::PlayerLifes > 1;
    const double riseDamping = grown ? GROWN_RISE_DAMPING : SMALL_RISE_DAMPING;
    Vec2 velocity = body.velocity();
    velocity.x *= waterFriction;
    velocity.y *= velocity.y > 0 ? waterFriction : riseDamping;

    // Taken off once for each body, not once a frame: going from 1 to 0.6 takes about 40,000
    // calls. At the lowest value the hero stops fizzing.
    waterFriction -= THICKENING;
    if (waterFriction <= THICKEST) {
        waterFriction = THICKEST;
    } else if (randomUnit() * 100 > 95) {
        heroFizzleParticle(body.center(), velocity);
    }

    body.setVelocity({std::clamp(velocity.x, -MAX_SWIM_SPEED, MAX_SWIM_SPEED), velocity.y});

    // A small slime bobs around the surface. A grown one gets less lift than it weighs.
    const double floatLine = yPos + randomBetween(-FLOAT_JITTER, FLOAT_JITTER);
    // A negative impulse lifts. A small slime's body 100 px below the float line gets -0.1, and
    // one above the line is pushed down.
    body.applyImpulse({0, grown ? -kind.lift : (floatLine - body.center().y) / FLOAT_SLACK});
}

void WaterCollision::waterSplash(const Hero& hero) {
    const int drops = whole(randomBetween(2, 4));
    // Only the sound depends on this; the drops fly either way, on entry and on leaving.
    if (kind.hasSurface && !hero.IN_WATER) {
        SoundSystem::PlaySound("splash");
    }
    for (int i = 0; i < drops; ++i) {
        const ClipPtr drop = makeClip("WaterParticleSprite");
        drop->gotoAndStop(1 + i % 2);
        drop->rotation = whole(randomUnit() * 4) * 90;
        level.particlesManager->pushParticle(
            drop, {.position = {hero.aabb.x + randomUnit() * hero.aabb.width,
                                hero.aabb.bottom() + randomBetween(-8, 8)},
                   .velocity = {randomUnit() * hero.xVel, hero.yVel - randomBetween(4, 6)},
                   .friction = SPLASH_FRICTION,
                   .foo = waterline(),
                   .foo2 = randomUnit() * 5});
    }
}

void WaterCollision::heroFizzleParticle(Vec2 at, Vec2 velocity) {
    level.particlesManager->pushParticle(makeBubble(), {.position = at,
                                                        .velocity = velocity,
                                                        .friction = BUBBLE_FRICTION,
                                                        .foo = waterline(),
                                                        .foo2 = aabb.x,
                                                        .foo3 = aabb.right()});
}

AcidCollision::AcidCollision(Level& level, const GenericScript& script)
    : PoolCollision(level, script, "AcidAlphaLiquid") {
    aabb = killZone();
    // A screen that is wider than a sewer shows what lies left of the map.
    const bool sewer = level.LEVEL_TYPE == Level::SEWER;
    // A map 400 px wide on a 480 px screen gets an overhang of 80. A map at least as wide as the
    // screen gets 0.
    addWaves("AcidSprite", sewer ? std::max(0, Utils::WIDTH - level.LEVEL_WIDTH) : 0);
}

void AcidCollision::update() {
    // The hero and the slime drops are both tested against this box, so it must keep up with yPos.
    aabb = killZone();
}

void AcidCollision::checkCollision(Hero& hero) {
    if (aabb.intersects(hero.aabb)) {
        killHero(hero);
    }
}

void AcidCollision::updateScreenPosition(const Rect& camera) {
    placeOnTop();
    if (level.LEVEL_TYPE == Level::SEWER) {
        // However far it has risen, the acid fills the screen below its surface.
        liquid->visible = yPos <= camera.bottom();
        if (liquid->visible) {
            // With the surface at 300 and the screen's bottom at 500, the liquid is 216 px high.
            // The visibility test above keeps the height from going negative when the surface is
            // far below the screen.
            liquid->setHeight(camera.bottom() - yPos + SEWER_OVERDRAW);
        }
        return;
    }
    cull(*levelCollisionSprite, aabb, camera);
    if (levelCollisionSprite->visible) {
        bubbleNowAndThen();
    }
}

Rect AcidCollision::killZone() const {
    // A pool 64 px high kills in its upper 48 px.
    return {xPos, yPos, width, height - HARMLESS_ACID_DEPTH};
}

}  // namespace morvane
