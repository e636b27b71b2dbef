// The evolution of the second level: held before a wall, the hero digests and grows its tongue.
#pragma once

#include "game/levels/bodies.h"
#include "game/levels/events/level_event.h"

namespace morvane {

class EvolutionEvent : public LevelEvent {
public:
    EvolutionEvent(Level& level, const GenericScript& script);

    void update() override;

private:
    enum class Phase { IDLE, STARTED, IS_WAITING, IS_EVOLVING };

    void start();
    void digest();
    void endPulse();
    void evolve();
    void finish();
    void pushBubble();
    void pushOutline();

    Phase phase = Phase::IDLE;
    int counter1 = 0;  // frames in this phase, or in this pulse
    int counter2;      // the length of this pulse, in frames
    int counter3 = 0;  // pulses at the quickest
    /// The unseen wall that keeps the hero in the scene.
    OwnedBody body;
};

}  // namespace morvane
