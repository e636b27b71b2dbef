// Builds a level's hazards and devices, runs them against the hero, and serves what they share.
#pragma once

#include <memory>
#include <vector>

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class AcidCollision;
class WallTileCollision;

class CollisionsManager {
public:
    /// `level.collisionsManager` is not set yet while the kinds' constructors run.
    CollisionsManager(const ScriptList& scripts, Level& level);

    void update();
    void updateScreenPositions(const Rect& camera);
    void resetCollisions();
    void stopAllSprites();
    void playAllSprites();
    void deleteCollisions();

    void updateLastCheckpoint(LevelCollision& checkpoint) { currentCheckpoint = &checkpoint; }
    void lightUpCheckpoint();
    /// Where the hero comes back after a death.
    Vec2 restorePoint() const;

    /// Dispensers whose drop is gone make a new one.
    void createSlime();
    /// Lifts the dispensers over the hero.
    void setCollisionsOnTop();
    void switchTickTock();
    /// The sticky wall nearest to the hero splashes.
    void stickyWallParticle();
    /// The first acid pool, or null.
    LevelCollision* getAcidCollision() const;
    /// In list order. Pools come only from the map and stay to the end, so they are found once.
    const std::vector<AcidCollision*>& acidPools() const { return pools; }
    /// In list order, found once too: they come only from the map. One that has gone locks to null.
    const std::vector<std::weak_ptr<WallTileCollision>>& wallTiles() const { return tiles; }

    /// The objects of one kind, in list order.
    template <class Kind>
    std::vector<Kind*> all() const {
        std::vector<Kind*> found;
        for (const auto& object : levelCollisions) {
            if (auto* match = dynamic_cast<Kind*>(object.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    /// In map order, then those appended during play. An object that goes leaves its slot empty,
    /// so an index stays good; whoever may outlive an object holds a `weak_ptr` to it.
    std::vector<std::shared_ptr<LevelCollision>> levelCollisions;
    /// Null until the first frame has run.
    LevelCollision* currentCheckpoint = nullptr;

    // Raised by the first pool that holds the hero in this frame.
    bool IN_MY_WATER = false;
    bool WATER_ALREADY_COLLIDED = false;
    bool IS_TICK = true;

private:
    Level& level;
    std::vector<AcidCollision*> pools;
    std::vector<std::weak_ptr<WallTileCollision>> tiles;
};

}  // namespace morvane
