/*
 * Turns a level's map records into collision objects through a table of constructors, then drives
 * them all against the hero once per frame. The list of shared pointers is the centre: the
 * constructor fills it, the frame pass updates, tests and empties its slots, and the other calls
 * go over whatever is left. Water and tick state are shared through flags kept here, which the
 * objects read or raise during the pass. Pools and wall tiles are picked out once after the build,
 * while other kinds are looked up on each request.
 */
#include "game/levels/collisions/collisions_manager.h"

#include "engine/assets/library.h"
#include "game/entities/hero.h"
#include "game/levels/building_table.h"
#include "game/levels/collisions/airlock.h"
#include "game/levels/collisions/breakable_wall.h"
#include "game/levels/collisions/button_gate.h"
#include "game/levels/collisions/checkpoint.h"
#include "game/levels/collisions/collision_type.h"
#include "game/levels/collisions/doors.h"
#include "game/levels/collisions/fan.h"
#include "game/levels/collisions/gravity.h"
#include "game/levels/collisions/hanging.h"
#include "game/levels/collisions/kill_zones.h"
#include "game/levels/collisions/lasers.h"
#include "game/levels/collisions/level_complete.h"
#include "game/levels/collisions/lightning_bolts.h"
#include "game/levels/collisions/live_wire.h"
#include "game/levels/collisions/moving_platform.h"
#include "game/levels/collisions/pools.h"
#include "game/levels/collisions/quicksand.h"
#include "game/levels/collisions/slime_dispenser.h"
#include "game/levels/collisions/spinners.h"
#include "game/levels/collisions/static_areas.h"
#include "game/levels/collisions/tick_tock.h"
#include "game/levels/collisions/tutorial.h"
#include "game/levels/level.h"
#include "game/sound_system.h"

namespace morvane {
namespace {

// Two record types may share a class, as both checkpoints and both spinning squares do, so such a
// class has to learn the difference from its script. `Fan` builds the updraft that pushes the
// hero, and `FanAir` the picture of the fan.
const BuildingTable<LevelCollision> KINDS = {
    {CollisionType::SolidArea, build<SolidAreaCollision>},
    {CollisionType::FirstCheckpoint, build<CheckpointCollision>},
    {CollisionType::Checkpoint, build<CheckpointCollision>},
    {CollisionType::LevelComplete, build<LevelCompleteCollision>},
    {CollisionType::Tutorial, build<TutorialCollision>},
    {CollisionType::Water, build<WaterCollision>},
    {CollisionType::WaterNoWaves, build<WaterNoWavesCollision>},
    {CollisionType::Acid, build<AcidCollision>},
    {CollisionType::Sand, build<SandCollision>},
    {CollisionType::WallTile, build<WallTileCollision>},
    {CollisionType::WallArea, build<WallAreaCollision>},
    {CollisionType::SlimeContainer, build<SlimeContainer>},
    {CollisionType::TickTock, build<TickTockCollision>},
    {CollisionType::TickTockVertical, build<TickTockVerticalCollision>},
    {CollisionType::ButtonGate, build<ButtonGateCollision>},
    {CollisionType::Door, build<DoorCollision>},
    {CollisionType::DoorHor, build<DoorHorCollision>},
    {CollisionType::Chamber, build<ChamberCollision>},
    {CollisionType::Laser, build<LaserCollision>},
    {CollisionType::LaserBottom, build<LaserBottomCollision>},
    {CollisionType::VerticalLaser, build<VerticalLaserCollision>},
    {CollisionType::HorizontalLaser, build<HorizontalLaserCollision>},
    {CollisionType::Box, build<BoxCollision>},
    {CollisionType::SpinningSquare, build<SpinningSquareCollision>},
    {CollisionType::SpinningSquareCounterclockwise, build<SpinningSquareCollision>},
    {CollisionType::SpinningCircle, build<SpinningCircleCollision>},
    {CollisionType::TunnelCircle, build<TunnelCircleCollision>},
    {CollisionType::LightningGroup, build<LightningGroupCollision>},
    {CollisionType::Platform, build<PlatformCollision>},
    {CollisionType::Wire, build<WireCollision>},
    {CollisionType::Pit, build<PitCollision>},
    {CollisionType::SpinningPit, build<SpinningPitCollision>},
    {CollisionType::HangingCircle, build<HangingCircleCollision>},
    {CollisionType::Berry, build<BerryCollision>},
    {CollisionType::Fan, build<FanCollision>},
    {CollisionType::GravityChanger, build<DownGravityChangerCollision>},
    {CollisionType::DoubleSpike, build<DoubleSpikeCollision>},
    {CollisionType::HigherGravityArea, build<HigherGravityAreaCollision>},
    {CollisionType::InstantDeathArea, build<InstantDeathAreaCollision>},
    {CollisionType::Grinder, build<GrinderCollision>},
    {CollisionType::StickyArea, build<StickyAreaCollision>},
    {CollisionType::FanAir, build<FanAirCollision>},
};

// Starting value for the nearest-wall search: a wall this far away or farther is not chosen.
constexpr double SPLASH_RANGE = 100000;  // px

/// Visits the objects by index, so that the list may grow meanwhile.
template <class Visit>
void forEach(const std::vector<std::shared_ptr<LevelCollision>>& objects, Visit visit) {
    // The size is read again on each turn, so objects appended by a visit are visited too. Growth
    // may move the pointers in the list but not the objects, so `object` stays good during its
    // visit.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (LevelCollision* object = objects[i].get()) {
            std::invoke(visit, *object);
        }
    }
}

}  // namespace

CollisionsManager::CollisionsManager(const ScriptList& scripts, Level& level) : level(level) {
    // The container is static and outlives a manager, so it is dropped before the build, while
    // this level has no lasers yet.
    Laser::laserSpriteContainer.reset();
    buildAll(KINDS, scripts, level, levelCollisions);
    // Plain pointers into the list, good only as long as the pools keep their slots.
    pools = all<AcidCollision>();
    // Tiles are held weakly because one may be destroyed during play, and these entries must not
    // keep it alive.
    for (const auto& object : levelCollisions) {
        if (const auto tile = std::dynamic_pointer_cast<WallTileCollision>(object)) {
            tiles.emplace_back(tile);
        }
    }
}

void CollisionsManager::update() {
    // Both flags must fall before the pass, because pools only raise them: a flag left up would
    // keep the hero in water for good.
    IN_MY_WATER = false;
    WATER_ALREADY_COLLIDED = false;
    Laser::clearCanvas();

    Hero& hero = *level.hero;
    // By index: a dispenser appends its drop during the pass, and the drop runs in it too.
    for (std::size_t i = 0; i < levelCollisions.size(); ++i) {
        // The raw pointer survives an append made by the object itself, whereas a reference to the
        // slot could dangle once the vector reallocates.
        LevelCollision* object = levelCollisions[i].get();
        if (!object) {
            continue;
        }
        // What `checkCollision` decides is applied by the next frame's `update`. A door touched in
        // frame 5, for example, gets its open limit in frame 6.
        object->update();
        object->checkCollision(hero);
        // Removal waits until both calls have returned, so an object can ask for its own end from
        // inside them. The slot is emptied, not erased, which keeps later indices unchanged.
        if (object->destroy) {
            object->deleteLevelCollision();
            levelCollisions[i].reset();
        }
    }

    if (hero.IN_WATER && !IN_MY_WATER) {
        SoundSystem::PlaySound("splash");
    }
    // Stored after the test above, which needs the hero's old flag: stored earlier, the two would
    // be equal and the sound would never play.
    hero.IN_WATER = IN_MY_WATER;
}

void CollisionsManager::updateScreenPositions(const Rect& camera) {
    forEach(levelCollisions, [&](LevelCollision& object) { object.updateScreenPosition(camera); });
}

// Reaches only the objects still in the list; one destroyed during play is not built again.
void CollisionsManager::resetCollisions() {
    forEach(levelCollisions, &LevelCollision::reset);
}

void CollisionsManager::stopAllSprites() {
    forEach(levelCollisions, &LevelCollision::stopSprite);
}

void CollisionsManager::playAllSprites() {
    forEach(levelCollisions, &LevelCollision::playSprite);
}

// Objects clean up while the list still owns them. `pools` has to be emptied along with it, since
// its plain pointers would otherwise dangle.
void CollisionsManager::deleteCollisions() {
    forEach(levelCollisions, &LevelCollision::deleteLevelCollision);
    levelCollisions.clear();
    pools.clear();
    tiles.clear();
}

// Needs a current checkpoint, so it may be called only after one has been registered.
void CollisionsManager::lightUpCheckpoint() {
    currentCheckpoint->flash(makeClip("LightParticleSprite"));
}

Vec2 CollisionsManager::restorePoint() const {
    return CheckpointCollision::restorePointOf(currentCheckpoint->position());
}

void CollisionsManager::stickyWallParticle() {
    const Vec2 hero = level.hero->getMidPosition();
    StickyAreaCollision* nearestWall = nullptr;
    double best = SPLASH_RANGE;
    // The distance runs from each wall's `position()` to the hero's middle. On a tie the earlier
    // wall in the list wins, and without a wall nothing happens.
    for (StickyAreaCollision* wall : all<StickyAreaCollision>()) {
        if (const double away = distance(wall->position(), hero); away < best) {
            best = away;
            nearestWall = wall;
        }
    }
    if (nearestWall) {
        nearestWall->slimeParticle();
    }
}

LevelCollision* CollisionsManager::getAcidCollision() const {
    return pools.empty() ? nullptr : pools.front();
}

void CollisionsManager::createSlime() {
    // `all` returns a separate vector, so a drop appended to the level's list cannot disturb this
    // loop.
    for (SlimeContainer* dispenser : all<SlimeContainer>()) {
        if (dispenser->isEmptied()) {
            dispenser->dropRequest();
        }
    }
}

void CollisionsManager::setCollisionsOnTop() {
    for (SlimeContainer* dispenser : all<SlimeContainer>()) {
        dispenser->levelCollisionSprite->bringToFront();
    }
}

void CollisionsManager::switchTickTock() {
    // The flag is flipped once and then handed to every platform, so they stay in step. It starts
    // true, so the first switch passes false.
    IS_TICK = !IS_TICK;
    for (TickTockCollision* platform : all<TickTockCollision>()) {
        platform->switchTickTock(IS_TICK);
    }
}

}  // namespace morvane
