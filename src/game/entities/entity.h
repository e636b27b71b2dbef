// The base of every creature: the hero, its tongue and the enemies.
#pragma once

#include "engine/display/clip.h"
#include "game/entities/animation_manager.h"

namespace morvane {

class Level;

class Entity {
public:
    explicit Entity(Level& level) : level(level) {}
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    ClipPtr entitySprite;
    double xPos = 0;  // world px
    double yPos = 0;
    double xVel = 0;  // px per frame; for the hero, the push on its ring
    double yVel = 0;
    AnimationManager animationManager{*this};
    AnimationManager::State currentState = AnimationManager::IsStandingState;
    bool facingRight = false;
    Level& level;
    /// The box that everything else tests against.
    Rect aabb;

    Vec2 position() const { return {xPos, yPos}; }

    virtual void update() {}
    virtual void updateAABB() {}
    /// Places the creature's clips, after the physics step and the camera's move.
    virtual void updateScreenPosition(const Rect& /*camera*/) {}

protected:
    friend class AnimationManager;

    // Each runs right after the creature has entered the matching state.
    virtual void standingAnimation() {}
    virtual void walkingAnimation() {}
    virtual void jumpingAnimation() {}
    virtual void fallingAnimation() {}
    virtual void gameOverAnimation() {}
    virtual void splatAnimation() {}
    virtual void blockAnimation() {}
    virtual void closeAnimation() {}
    virtual void comingOutAnimation() {}
    virtual void comingInAnimation() {}
    virtual void hitAnimation() {}
    virtual void attackAnimation() {}
    virtual void trappedAnimation() {}
};

}  // namespace morvane
