// The level's pool of particles: the one way to start a visual effect.
#pragma once

#include <array>
#include <cstdint>

#include "game/entities/particles/particle.h"

namespace morvane {

struct ParticleStart {
    Vec2 position;        // world px
    Vec2 velocity;        // px per frame
    double friction = 1;  // factor on the velocity, each frame
    /// Shows beneath the other clips of the world layer.
    bool toBack = false;
    /// Their meaning depends on the clip's symbol: see particle_kinds.cpp.
    double foo = 0;
    double foo2 = 0;
    double foo3 = 0;
};

class ParticlesManager {
public:
    static constexpr int particlesAmount = 1024;

    explicit ParticlesManager(Level& level) : level(level) {}

    /// The clip's symbol selects the rule. Records are taken in a ring, whatever they hold.
    void pushParticle(ClipPtr clip, const ParticleStart& start);

    void update();
    void updateScreenPositions(const Rect& camera);
    void stopAllSprites();
    void playAllSprites();
    void deleteParticles();

private:
    static constexpr int WORD_BITS = 64;

    /// The first record in use from `index` on, or `particlesAmount`.
    int nextLive(int index) const;
    template <typename Visit>
    void forEachLive(Visit visit);

    std::array<Particle, particlesAmount> particles;
    /// A bit for each record in use, so that a pass costs only as much as what lives.
    std::array<std::uint64_t, particlesAmount / WORD_BITS> live{};
    int lastUsedParticle = 0;
    Level& level;
};

}  // namespace morvane
