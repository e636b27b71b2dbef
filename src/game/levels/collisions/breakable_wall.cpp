/*
 * A wall is one solid area without a sprite, covered by tiles that are collisions of their own. In
 * its first update the area gathers the tiles whose boxes meet its own. When a full-grown hero
 * hits it fast enough, it gives up its solid body, knocks the gathered tiles loose and puffs
 * smoke. Each loose tile follows its physics body, fades after a random time and then raises
 * `destroy`.
 */
#include "game/levels/collisions/breakable_wall.h"

#include <cmath>

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"

namespace morvane {
namespace {

constexpr int BREAKING_SIZE = 4;
constexpr double BREAKING_PUSH = 2.5;  // of the hero's `xVel`: a direction held for four frames
/// In px to either side of the wall. The hero's box spans the centres of its ring bodies, which at
/// full size stop 5 px short of what they touch.
constexpr double REACH = 6;
constexpr int SMOKE_PUFFS = 10;

constexpr FixtureDef TILE_FIXTURE{
    .density = 0.1, .friction = 0.1, .restitution = 0, .filter = GEOMETRY_FILTER};
constexpr double SHORTEST_TUMBLE = 40;  // frames
constexpr double LONGEST_TUMBLE = 70;
constexpr double FADE = 0.1;  // alpha per frame

// Any look but 0 and 1 gets the third sprite. The tile passes its record's `rotation` here, so
// that field picks a picture and does not turn the tile.
const char* tileSymbol(double look) {
    return look == 0   ? "WallCollisionSprite1"
           : look == 1 ? "WallCollisionSprite2"
                       : "WallCollisionSprite3";
}

}  // namespace

WallTileCollision::WallTileCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script),
      body(createBody({.position = position(), .linearDamping = 0.5, .angularDamping = 0.1})) {
    body->addBox({width, height}, TILE_FIXTURE);
    aabb = Rect::around(position(), width, height);
    levelCollisionSprite = addToWorld(tileSymbol(rotation), position());
}

void WallTileCollision::update() {
    // The counter stands still until the tile is loose, because `||` stops at the first test. A
    // counter of 40 holds off the fade for 41 frames, as 0 still counts.
    if (!destroyed || alphaCounter-- >= 0) {
        return;
    }
    double& alpha = levelCollisionSprite->alpha;
    alpha -= FADE;
    if (alpha <= 0) {
        alpha = 0;
        destroy = true;
    }
}

void WallTileCollision::updateScreenPosition(const Rect& /*camera*/) {
    if (destroyed) {
        levelCollisionSprite->placeAt(body->position());
        levelCollisionSprite->rotation = toDegrees(body->angle());
    }
}

void WallTileCollision::knockLoose() {
    // Without this, a second wall that shares the tile would restart its countdown.
    if (destroyed) {
        return;
    }
    body->setType(BodyType::Dynamic);
    destroyed = true;
    alphaCounter = whole(randomBetween(SHORTEST_TUMBLE, LONGEST_TUMBLE));
}

WallAreaCollision::WallAreaCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script), body(createStaticBox(position(), {width, height})) {
    aabb = Rect::around(position(), width + REACH, height);
}

void WallAreaCollision::update() {
    // Not in the constructor: tiles may come after their wall in the map.
    if (!fetchWallTilesFlag) {
        return;
    }
    fetchWallTilesFlag = false;
    for (const auto& each : level.collisionsManager->wallTiles()) {
        const auto tile = each.lock();
        if (tile && tile->aabb.intersects(aabb)) {
            wallTiles.push_back(tile);
        }
    }
}

void WallAreaCollision::checkCollision(Hero& hero) {
    // Only size 4 will do, and a speed of exactly 2.5 in either direction is still too slow. A
    // null `body` marks a wall already broken, so the burst happens once.
    const bool charging =
        Utils::PlayerLifes == BREAKING_SIZE && std::abs(hero.xVel) > BREAKING_PUSH;
    if (!body || !charging || !aabb.intersects(hero.aabb)) {
        return;
    }
    body.reset();
    for (const auto& gathered : wallTiles) {
        if (const auto tile = gathered.lock()) {
            tile->knockLoose();
        }
    }
    for (int i = 0; i < SMOKE_PUFFS; ++i) {
        puffSmoke();
    }
}

void WallAreaCollision::puffSmoke() {
    const ClipPtr smoke = makeClip("SmokeParticleSprite");
    smoke->setScale(randomBetween(0.5, 1));
    // Random starting frames keep the puffs from animating in step.
    smoke->gotoAndPlay(whole(randomUnit() * 15));
    level.particlesManager->pushParticle(smoke, {.position = {randomBetween(aabb.x, aabb.right()),
                                                              randomBetween(aabb.y, aabb.bottom())},
                                                 .friction = 0});
}

}  // namespace morvane
