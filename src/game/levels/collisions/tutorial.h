// A sign: a screen on the wall that teaches with a picture and a word or two.
#pragma once

#include "game/levels/collisions/level_collision.h"

namespace morvane {

class TutorialCollision : public LevelCollision {
public:
    /// The record's `width` is the sign's number.
    TutorialCollision(Level& level, const GenericScript& script);

    void update() override;

    /// One frame for each message: sign n shows frame n + 1.
    Clip& textHandler() const { return levelCollisionSprite->child("tutorialText.textHandler"); }
};

}  // namespace morvane
