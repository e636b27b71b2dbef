// The lasers: turrets that sweep and emitters that ride a rail. A beam stops at the first thing it
// meets, and kills if that is the hero.
#pragma once

#include "game/levels/bodies.h"
#include "game/levels/collisions/level_collision.h"

namespace morvane {

/// What all four share: a solid mount, the ray from it, and the look of the beam.
class Laser : public LevelCollision {
public:
    enum class Beam { Thick, Thin };

    /// Holds the thin beams of the whole level. The first laser makes it; the world layer owns it.
    static inline std::weak_ptr<Clip> laserSpriteContainer;
    static void clearCanvas();

    /// The beam's ends as of the last update.
    Vec2 beamStart() const { return p1; }
    Vec2 beamEnd() const { return p1 + (p2 - p1) * lambda; }

protected:
    struct Look {
        std::string_view symbol;
        Beam beam = Beam::Thick;
        /// Flares and smokes where the beam ends.
        bool burns = true;
    };

    Laser(Level& level, const GenericScript& script, const Look& look);

    /// Casts the beam along `direction`, given in the body's frame, to `reach` px from the body.
    void fire(Vec2 direction, double reach);
    void burn();
    bool hasEndIn(const Rect& camera) const;
    void drawBeam(const Rect& camera) const;

    OwnedBody body;
    /// Holding still at an end of its way.
    bool pauseTime = false;
    int pauseCounter = 0;

private:
    Beam beam;
    OwnedClip laserParticleSprite;
    Vec2 p1;
    Vec2 p2;
    /// How much of the way from `p1` to `p2` is free.
    double lambda = 1;
};

class LaserTurret : public Laser {
public:
    void update() override;

protected:
    /// `down` is 1 under a ceiling and -1 on a floor.
    LaserTurret(Level& level, const GenericScript& script, const Look& look, int down);

private:
    void sweep();

    int halfTurn;      // degrees added to the sweep: 0 or 180
    int currentAngle;  // degrees
    bool clockwiseRotation = true;
};

/// Hangs under a ceiling.
class LaserCollision : public LaserTurret {
public:
    LaserCollision(Level& level, const GenericScript& script);
    void updateScreenPosition(const Rect& camera) override;

private:
    bool outside_camera = false;
};

/// Stands on a floor.
class LaserBottomCollision : public LaserTurret {
public:
    LaserBottomCollision(Level& level, const GenericScript& script);
    void updateScreenPosition(const Rect& camera) override;
};

class RailLaser : public Laser {
public:
    struct Kind;

    void update() override;
    void updateScreenPosition(const Rect& camera) override;

protected:
    RailLaser(Level& level, const GenericScript& script, const Kind& kind);

private:
    void fetchLaserArea();
    void ride();

    const Kind& kind;
    Rect laserArea;
    /// Toward the rail's far end: down, or right.
    bool goingDown = true;
    bool firstRun = true;
};

/// Rides up and down; fires right (variant 0) or left (variant 1).
class VerticalLaserCollision : public RailLaser {
public:
    VerticalLaserCollision(Level& level, const GenericScript& script);
};

/// Rides left and right; fires down (variant 0) or up (variant 1).
class HorizontalLaserCollision : public RailLaser {
public:
    HorizontalLaserCollision(Level& level, const GenericScript& script);
};

}  // namespace morvane
