// A checkpoint: once touched, it is where the hero comes back after a death.
#pragma once

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class CheckpointCollision : public LevelCollision {
public:
    CheckpointCollision(Level& level, const GenericScript& script);

    /// Where the hero comes back after a death, for a checkpoint placed at that point.
    static Vec2 restorePointOf(Vec2 placed);

    void update() override;
    void checkCollision(Hero& hero) override;
    void stopSprite() override { light().stop(); }
    void playSprite() override { light().play(); }

private:
    Clip& light() const { return levelCollisionSprite->child("lightAnim"); }

    bool startingCheckpointFlag;
    bool alreadyCollided = false;
    bool lightUp = false;
};

}  // namespace morvane
