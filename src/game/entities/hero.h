// The slime: a ring of small bodies held in shape by springs, with two eyes on tethers.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/entities/entity.h"
#include "game/entities/mouth.h"

namespace morvane {

class Hero : public Entity {
public:
    static constexpr int numCircles = 16;
    static constexpr int heroRadius = 14;  // px, at size 1
    static constexpr int MAX_SIZE = 4;

    /// At size 1, centred on the point.
    Hero(Level& level, double x, double y);

    /// 1, 1.6, 2.2 and 2.8 for the sizes 1 to 4. The size itself is `Utils::PlayerLifes`.
    double magnitude = 1;
    /// Body 0 lies below the centre, body 4 to its right.
    std::array<Body*, numCircles> heroBodies{};
    /// The static point that the eyes hang from.
    Body* heart = nullptr;
    Body* eye_1 = nullptr;
    Body* eye_2 = nullptr;
    /// Follows `aabb` and touches nothing; for `Body::overlaps`.
    Body* aabbBody = nullptr;
    /// `getMidPosition()` as of this frame's update.
    Vec2 currentMidPosition;
    double maxXVel = 3.5;  // m/s, for each ring body
    double maxYVel = 6;

    ClipPtr eye1;
    ClipPtr eye2;
    ClipPtr glasses;
    std::unique_ptr<Mouth> mouth;

    bool dead = false;
    double heroDeadAtY = 0;
    bool isSplatted = false;
    bool IS_STICKED = false;
    /// Written by the hazard manager every frame.
    bool IN_WATER = false;
    const double initXPos;
    const double initYPos;

    // Movement and the frame: hero.cpp.
    void update() override;
    /// A jump, or in water a swim stroke.
    void jumpImpulse();
    /// The fire input.
    void spaceAction();
    void openMouthAnimation();
    void deleteHero();

    // The soft body: hero_body.cpp.
    /// The mean of the ring, in pixels.
    Vec2 getMidPosition() const;
    /// The ring's mean velocity, in m/s.
    Vec2 getMediumLinearVelocity() const;
    double getMidXVel() const { return getMediumLinearVelocity().x; }
    void updateAABB() override;
    /// The solid body at a point (in pixels), or null. It never finds the hero itself.
    Body* GetBody(Vec2 point) const;
    /// An inactive ring neither moves nor collides.
    void setActive(bool active);

    // Flattening, sticking, growth and death: hero_abilities.cpp.
    void splat();
    void unsplat();
    /// The crush test, for the contact listener to call after a hard contact.
    void splatCheck();
    /// Pins one of the hero's bodies, which has touched a gluey wall, to the world.
    void stickBody(Body& body);
    void removeStickJoints();
    void increaseSize();
    void restoreToCheckpoint();

    // The picture: hero_drawing.cpp.
    void updateScreenPosition(const Rect& camera) override;
    /// Starts the gulp.
    void ateEnemy();
    void onTop();
    void stopSprite();
    void playSprite();

private:
    static constexpr int EYE_MOVING = 1;  // frames of `Eye`
    static constexpr int EYE_IDLE = 2;

    void standingAnimation() override;
    void walkingAnimation() override;
    void jumpingAnimation() override;
    void fallingAnimation() override;
    void gameOverAnimation() override;
    void splatAnimation() override;

    void probeGround();
    void watchVelocity();
    void readInput();
    void pushRing();
    void moveEyes();
    /// 1, or -1 while gravity points up.
    double down() const;

    void buildBody(Vec2 center);
    void rebuildSlime();
    void rebuildSlimeAt(Vec2 center);
    void arrangeAround(Vec2 center, double eyeSpread);
    void scaleSlime();
    void setFlattened(bool flattened);

    void checkFatalStrain();
    void shedSize();
    void explosionParticle();

    void buildSprites();
    void showFace(bool shown);
    void setEyeFrame(int frame);
    void echoLeftEye();
    void advanceGulp();
    std::array<Vec2, numCircles> outline(const Rect& camera) const;
    void placeFace();

    std::array<Joint*, numCircles> heroSkinJoints{};
    std::array<Joint*, numCircles / 2> heroSkeletonJoints{};
    std::array<Joint*, 2> heroEyeJoints{};
    double lastMediumYLinearVelocity = 0;  // m/s

    /// The window after springing back in which the slime can be crushed.
    bool justUnsplatted = false;
    int justUnsplattedCounter = 0;
    bool makeHeroExplodeAsap = false;

    std::vector<Joint*> stickyJoints;
    /// Updates until the slime may stick again.
    int stickCounter = 0;

    /// The left eye's last idle frames, which the right eye repeats.
    std::array<int, 4> eye1FrameBuffer{1, 1, 1, 1};
    bool isEnlarging = false;
    double enlargeSinCounter = 0;
    double enlargeCosCounter = 0;
};

}  // namespace morvane
