// The exit: touching it wins the level, which ends a second later.
#pragma once

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class LevelCompleteCollision : public LevelCollision {
public:
    LevelCompleteCollision(Level& level, const GenericScript& script);

    void update() override;
    void checkCollision(Hero& hero) override;
    void stopSprite() override;
    void playSprite() override;

private:
    Clip& dots() const { return levelCollisionSprite->child("dots"); }

    bool alreadyCollided = false;
    int levelEndDelay = 0;  // frames since the touch
};

}  // namespace morvane
