/*
 * Keeps particles in a fixed pool with one live bit per record, so that sweeps skip the empty
 * ones. Pushes take the records in turn and replace whatever the next one holds, even if it still
 * plays. Each sweep runs through forEachLive, which clears a record's bit once a visit leaves it
 * without a clip.
 */
#include "game/entities/particles/particles_manager.h"

#include <bit>

#include "game/levels/world_layer.h"

namespace morvane {

int ParticlesManager::nextLive(int index) const {
    while (index < particlesAmount) {
        // The shift drops the records before index, so the lowest bit left gives the distance to
        // the next live one: at index 70, a lowest bit of 3 means record 73. If none is left, the
        // search goes on at the next word.
        if (const std::uint64_t rest = live[index / WORD_BITS] >> (index % WORD_BITS)) {
            return index + std::countr_zero(rest);
        }
        index += WORD_BITS - index % WORD_BITS;
    }
    return particlesAmount;
}

/// In record order. What is pushed meanwhile is visited too, if its record lies ahead.
template <typename Visit>
void ParticlesManager::forEachLive(Visit visit) {
    for (int index = nextLive(0); index < particlesAmount; index = nextLive(index + 1)) {
        visit(particles[index]);
        if (!particles[index].particleSprite) {
            live[index / WORD_BITS] &= ~(std::uint64_t{1} << (index % WORD_BITS));
        }
    }
}

void ParticlesManager::pushParticle(ClipPtr clip, const ParticleStart& start) {
    const int index = lastUsedParticle;
    lastUsedParticle = (index + 1) % particlesAmount;
    live[index / WORD_BITS] |= std::uint64_t{1} << (index % WORD_BITS);

    Particle& particle = particles[index];
    particle.assignNewValues(std::move(clip), start.position, start.velocity, start.friction);
    // assignNewValues leaves these fields alone, so without these lines the record's previous
    // particle would pass its values on.
    particle.foo = start.foo;
    particle.foo2 = start.foo2;
    particle.foo3 = start.foo3;
    if (start.toBack) {
        sendBehindSprites(*particle.particleSprite);
    }
}

void ParticlesManager::update() {
    forEachLive([this](Particle& particle) {
        particle.update(level);
        if (particle.dead) {
            particle.removeSprite();
        }
    });
}

void ParticlesManager::updateScreenPositions(const Rect& /*camera*/) {
    forEachLive([](Particle& particle) { particle.updateScreenPosition(); });
}

void ParticlesManager::stopAllSprites() {
    forEachLive([](Particle& particle) { particle.stopSprite(); });
}

void ParticlesManager::playAllSprites() {
    forEachLive([](Particle& particle) { particle.playSprite(); });
}

void ParticlesManager::deleteParticles() {
    forEachLive([](Particle& particle) { particle.removeSprite(); });
}

}  // namespace morvane
