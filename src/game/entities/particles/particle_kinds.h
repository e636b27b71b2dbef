// What each kind of particle does beyond drifting, and when it ends.
#pragma once

#include <string_view>

namespace morvane {

class Level;
struct Particle;

struct ParticleKind {
    std::string_view symbol;
    /// Runs each frame, after the particle has moved.
    void (*rule)(Particle&, Level&);
    /// The frame of its clip that ends the particle; 0 if something else does.
    int endFrame = 0;
};

/// Null for a symbol that has no rule.
const ParticleKind* findParticleKind(std::string_view symbol);

}  // namespace morvane
