// One short-lived effect: a clip that drifts, and follows the rule of its symbol until it ends.
#pragma once

#include "engine/display/clip.h"

namespace morvane {

class Level;
struct ParticleKind;

struct Particle {
    /// Null marks a free record.
    ClipPtr particleSprite;
    /// Null for a symbol that has no rule.
    const ParticleKind* kind = nullptr;
    double xPos = 0;  // world px
    double yPos = 0;
    double originalXPos = 0;  // where it was pushed
    double originalYPos = 0;
    double xVel = 0;  // px per frame
    double yVel = 0;
    double friction = 1;
    bool dead = false;
    /// Their meaning depends on the kind: see particle_kinds.cpp.
    double foo = 0;
    double foo2 = 0;
    double foo3 = 0;
    /// A phase that carries over from one particle in this record to the next.
    double counter = 0;

    Vec2 position() const { return {xPos, yPos}; }

    /// Ends the particle that the record holds, and puts `clip` on top of the world layer.
    void assignNewValues(ClipPtr clip, Vec2 at, Vec2 velocity, double newFriction);
    void update(Level& level);
    void updateScreenPosition() { particleSprite->placeAt(position()); }
    void removeSprite();
    void stopSprite();
    void playSprite();

private:
    /// Whether its clip has yet to reach the frame that ends it. A pause must hold such a clip.
    bool awaitsEndFrame() const;
};

}  // namespace morvane
