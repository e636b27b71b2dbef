/*
 * Alternates bursts of sparks with pauses, both measured by one random number drawn in
 * startCycle().
 */
#include "game/levels/decorations/electricity_decoration.h"

#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/levels/collisions/sparks.h"

namespace morvane {
namespace {

// In frames.
constexpr int SPARK_GAP = 2;
constexpr double SHORTEST_PAUSE = 20;
constexpr double LONGEST_PAUSE = 70;
constexpr double PAUSE_PER_SPARK = 16;  // the longer the burst, the longer the pause

constexpr double SLOWEST_SPARK = 6;  // px per frame
constexpr double UPWARD = PI;

}  // namespace

ElectricityDecoration::ElectricityDecoration(Level& level, const GenericScript& script)
    : LevelDecoration(level, script), counter(SPARK_GAP) {
    startCycle();
}

void ElectricityDecoration::startCycle() {
    pauseCounter = whole(randomBetween(SHORTEST_PAUSE, LONGEST_PAUSE));
    pauseTime = false;
    counter2 = 0;
}

void ElectricityDecoration::update() {
    if (pauseTime) {
        if (--pauseCounter <= 0) {
            startCycle();
        }
    } else if (counter-- <= 0) {
        // The test lets 2, 1 and 0 go by, so a spark comes every third update.
        counter = SPARK_GAP;
        // Dividing by a double keeps the fraction: a pause of 40 frames gives 2.5, so the burst
        // ends with its third spark, which is still thrown below. A pause of 20 follows 2 sparks,
        // and one of 70 follows 5.
        pauseTime = ++counter2 >= pauseCounter / PAUSE_PER_SPARK;
        throwSpark(level, position(), UPWARD, SLOWEST_SPARK);
    }
}

}  // namespace morvane
