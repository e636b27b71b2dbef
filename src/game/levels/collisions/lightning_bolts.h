// Pairs of poles whose bolt charges, fires, fades and rests, and the groups that keep them in step.
#pragma once

#include <memory>

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class Lightning;

/// The frame at which a bolt's charging bars are full: they stop there until the bolt fires.
constexpr int LIGHTNING_BARS_FULL = 30;

struct BoltSettings {
    Vec2 position;
    int initialDelay = 0;  // frames before each charge
    int endingDelay = 0;   // frames of rest after each discharge
    int length = 0;        // in steps of 16 px
};

/// Never in the manager's list: its group runs it.
class LightningBolt : public LevelCollision {
public:
    struct Kind;

    ~LightningBolt() override;

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;
    void reset() override;
    void stopSprite() override;
    void playSprite() override;

    bool LIGHT_ON = false;

protected:
    LightningBolt(Level& level, const BoltSettings& settings, const Kind& kind);

private:
    struct Pole {
        Vec2 tip;
        double heading = 0;        // of its sparks: toward the other pole
        double particleDelay = 0;  // frames until it may spray again
    };

    void runCycle();
    void restartCycle();
    void fade();
    void particlesTopExplosion() { burst(top); }
    void particlesBottomExplosion() { burst(bottom); }
    void burst(const Pole& pole);
    void spray(Pole& pole);

    int barFrame() const { return leftBar->currentFrame(); }
    bool barsRest() const;
    void playBarsFrom(int frame);

    const Kind& kind;
    int initialDelay;
    int endingDelay;
    /// Updates since the cycle began, and updates with the bars run down; -1 before either.
    int counter1 = -1;
    int counter2 = -1;
    Pole top;
    Pole bottom;
    Clip* leftBar;
    Clip* rightBar;
    std::shared_ptr<Lightning> lightning;
};

/// Strikes downward.
class LightningCollision : public LightningBolt {
public:
    LightningCollision(Level& level, const BoltSettings& settings);
};

/// Strikes to the right.
class LightningHorCollision : public LightningBolt {
public:
    LightningHorCollision(Level& level, const BoltSettings& settings);
};

/// Runs the bolts marked inside its box while the camera sees it, from the start at each sighting.
class LightningGroupCollision : public LevelCollision {
public:
    LightningGroupCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void updateScreenPosition(const Rect& camera) override;
    void stopSprite() override;
    void playSprite() override;

    std::vector<std::unique_ptr<LightningBolt>> lightningCollisions;

private:
    void fetchLightningCollisions();
    void whileInView(void (LightningBolt::*operation)());

    bool isInside = false;
    bool fetchLightningCollisionsFlag = true;
};

}  // namespace morvane
