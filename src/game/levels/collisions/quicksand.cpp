/*
 * Lowers a static floor while the hero touches the sand, raises it again afterwards, and kills the
 * hero once its middle is too deep. checkCollision() moves the floor, and update() puts aabb, the
 * touch box, round it again, so the box sinks along with the hero. originalAABB stays put and
 * decides which ring bodies are dragged and pulled down. The tiles are placed by yPos, not by the
 * floor, so the picture does not sink.
 */
#include "game/levels/collisions/quicksand.h"

#include <algorithm>
#include <array>

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/entities/particles/particles_manager.h"
#include "game/entities/particles/sand_grain.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr double FLOOR_DEPTH = 8;   // px from the sand's top to the floor at rest
constexpr double FATAL_DEPTH = 24;  // px from the sand's top to the hero's middle
constexpr double SINK_SPEED = 0.4;  // px per frame
constexpr double RISE_SPEED = 1;    // px per frame

// Impulses on each ring body that is in the sand.
constexpr double DRAG = 0.055;  // per m/s
constexpr double PULL = 0.05;

constexpr double TILE_WIDTH = 48;
constexpr double TILE_HEIGHT = 16;
/// The upper rows are squashed, so that the surface seems to recede.
constexpr std::array<double, 4> UPPER_ROW_HEIGHTS{2, 4, 8, 12};

constexpr double GRAIN_MARGIN = 8;  // px from the banks
constexpr double GRAIN_FRICTION = 0.99;

}  // namespace

SandCollision::SandCollision(Level& level, const GenericScript& script)
    : LevelCollision(level, script), originalAABB(area()) {
    aabb = originalAABB;
    initBody();
    layTiles();
}

void SandCollision::initBody() {
    // Shorter by FLOOR_DEPTH at both ends: 64 px of sand holds a floor 48 px high, whose top lies
    // 8 px below the surface.
    body = createStaticBox(originalAABB.center(), {width / 2, height / 2 - FLOOR_DEPTH});
    userData(*body).isParticlesGround = true;
}

void SandCollision::layTiles() {
    levelCollisionSprite = addContainerToWorld();
    const int columns = nearest(width / TILE_WIDTH);
    // The four squashed rows fill only 26 px, so three rows are added. 64 px of sand takes 7 rows,
    // 26 + 48 = 74 px, which reaches the bottom.
    const int rows = nearest(height / TILE_HEIGHT) + 3;
    double y = 0;
    for (int row = 0; row < rows; ++row) {
        const double rowHeight =
            row < std::ssize(UPPER_ROW_HEIGHTS) ? UPPER_ROW_HEIGHTS[row] : TILE_HEIGHT;
        for (int column = 0; column < columns; ++column) {
            const ClipPtr& tile = tiles.emplace_back(makeClip("SandAnimSprite"));
            tile->setPosition({column * TILE_WIDTH, y});
            tile->setHeight(rowHeight);
            levelCollisionSprite->addChild(tile);
        }
        y += rowHeight;
    }
}

void SandCollision::update() {
    aabb = Rect::around(body->position(), width / 2, height / 2);
    cull(*levelCollisionSprite, aabb, level.camera);
}

void SandCollision::checkCollision(Hero& hero) {
    const Vec2 rest = originalAABB.center();
    const double y = body->position().y;
    if (aabb.intersects(hero.aabb)) {
        // The floor has no lowest point here: 40 frames of contact lower it by 16 px.
        body->setPosition({rest.x, y + SINK_SPEED});
        if (hero.getMidPosition().y > yPos + FATAL_DEPTH) {
            killHero(hero);
        }
    } else {
        // y grows downwards, so max() ends the rise at the rest height.
        body->setPosition({rest.x, std::max(y - RISE_SPEED, rest.y)});
    }

    for (Body* ringBody : hero.heroBodies) {
        if (originalAABB.contains(ringBody->center())) {
            // The drag works against sideways motion only, 0.11 at 2 m/s. The pull is constant and
            // downward.
            ringBody->applyImpulse({-ringBody->velocity().x * DRAG, PULL});
        }
    }
}

void SandCollision::updateScreenPosition(const Rect& camera) {
    levelCollisionSprite->placeAt(position());
    levelCollisionSprite->bringToFront();
    if (originalAABB.intersects(camera) && randomUnit() * 100 > 50) {
        throwGrain();
    }
}

void SandCollision::throwGrain() {
    // Fainter grains are smaller and fly higher.
    const ClipPtr grain = makeSandGrain();
    // A grain with an alpha of 0.5 leaves at 1 to 2 px a frame, an opaque one at 0 to 1.
    level.particlesManager->pushParticle(
        grain, {.position = {xPos + randomBetween(GRAIN_MARGIN, width - GRAIN_MARGIN), yPos},
                .velocity = {0, -(randomUnit() + (1 - grain->alpha) * 2)},
                .friction = GRAIN_FRICTION,
                .toBack = true,
                .foo = randomUnit() * PI});
}

void SandCollision::stopSprite() {
    for (const ClipPtr& tile : tiles) {
        tile->stop();
    }
}

void SandCollision::playSprite() {
    for (const ClipPtr& tile : tiles) {
        tile->play();
    }
}

}  // namespace morvane
