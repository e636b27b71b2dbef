// The hero's mouth and the tongue that it shoots at prey and gate buttons.
#pragma once

#include <optional>

#include "game/entities/entity.h"

namespace morvane {

/// `xPos` and `yPos` are the mouth point, between the hero's eyes.
class Mouth : public Entity {
public:
    explicit Mouth(Level& level);

    double tongueXPos = 0;  // the tip, world px
    double tongueYPos = 0;
    /// Something that the tongue would aim at is on screen.
    bool IS_TARGET_ON = false;

    Vec2 tip() const { return {tongueXPos, tongueYPos}; }

    void update() override;
    void updateScreenPosition(const Rect& camera) override;

    /// The fire input. Only a closed mouth reacts.
    void openMouth();
    /// The slow gape of the evolution cut-scene.
    void openMouthAnimation();
    void gameOver();
    void resetMouth(Vec2 point);
    void deleteMouth();

private:
    void closeAnimation() override;
    void comingOutAnimation() override;
    void hitAnimation() override;

    /// Where to aim at the nearest target on screen.
    std::optional<Vec2> findAimPoint() const;
    void selectTarget();
    void flyOut();
    void pulse();
    void reelIn();
    void gape();
    void widen();
    void moveTipTo(Vec2 point);
    void drawTongue();
    /// 0 is shut, 1.5 wide open.
    double& opening() { return entitySprite->scaleY; }

    Vec2 target;
    int framesAtTarget = 0;
    double pulsePhase = 0;  // rad

    bool ANIMATION = false;
    int framesAgape = 0;

    ClipPtr tongueContainer;
    ClipPtr tongueSprite;
};

}  // namespace morvane
