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
    void checkTarget();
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

    double targetXPos = 0;  // where the tip flies, world px
    double targetYPos = 0;
    int counter1 = 0;     // frames that the tip has spent at its target
    double counter2 = 0;  // phase of the hit pulse, rad

    bool ANIMATION = false;
    int animCounter1 = 0;  // frames that the gape has been held wide open

    ClipPtr tongueContainer;
    ClipPtr tongueSprite;
};

}  // namespace morvane
