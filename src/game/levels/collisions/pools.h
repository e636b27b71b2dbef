// Pools of liquid: water, which carries the hero, and acid, which kills it.
#pragma once

#include <string_view>

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class Body;

/// What water and acid share: a box of liquid with waves on top and bubbles from its floor.
class PoolCollision : public LevelCollision {
protected:
    PoolCollision(Level& level, const GenericScript& script, std::string_view liquidSymbol);

    /// Lowers the liquid's top edge and lays a strip of waves over it.
    /// The picture then reaches `overhang` pixels further left than the pool.
    void addWaves(std::string_view waveSymbol, double overhang = 0);
    /// Places the picture, over everything else in the world layer.
    void placeOnTop();
    void bubbleNowAndThen();

    /// Where bubbles and splashes end.
    double waterline() const;

    ClipPtr liquid;
};

class WaterCollision : public PoolCollision {
public:
    WaterCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;

protected:
    struct Kind {
        /// It has waves, and plays a sound when the hero falls in.
        bool hasSurface;
        /// The upward impulse on each ring body of a grown hero.
        double lift;
    };

    WaterCollision(Level& level, const GenericScript& script, Kind kind);

private:
    void carry(Body& body);
    void waterSplash(const Hero& hero);
    void heroFizzleParticle(Vec2 at, Vec2 velocity);

    Kind kind;
    /// The water thickens very slowly while the hero stays in it.
    double waterFriction = 1;
    bool IS_COLLIDING = false;
};

/// Water with no open surface: a flooded tunnel, or the depths under another pool.
class WaterNoWavesCollision : public WaterCollision {
public:
    WaterNoWavesCollision(Level& level, const GenericScript& script);
};

/// `yPos` is the surface. In a sewer, `SewerRoutine` moves it.
class AcidCollision : public PoolCollision {
public:
    AcidCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;

private:
    Rect killZone() const;
};

}  // namespace morvane
