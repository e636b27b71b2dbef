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
    Vec2 position;  // world px
    Vec2 spawnPoint;
    Vec2 velocity;  // px per frame
    double friction = 1;
    bool dead = false;
    /// Their meaning depends on the kind: see particle_kinds.cpp.
    double foo = 0;
    double foo2 = 0;
    double foo3 = 0;
    /// A phase that carries over from one particle in this record to the next.
    double counter = 0;

    void update(Level& level);
    void removeSprite();
    /// Whether its clip has yet to reach the frame that ends it. A pause must hold such a clip.
    bool awaitsEndFrame() const;
};

}  // namespace morvane
