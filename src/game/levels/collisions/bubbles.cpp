/*
 * Makes the bubble clip first, since its width and height decide where it may start, then hands it
 * to the particles manager with the surface height in `foo`.
 */
#include "game/levels/collisions/bubbles.h"

#include "engine/assets/library.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "game/entities/particles/particles_manager.h"
#include "game/levels/level.h"

namespace morvane {
namespace {

constexpr double SIDE_MARGIN = 2;   // px
constexpr double FLOOR_MARGIN = 4;  // px

}  // namespace

ClipPtr makeBubble() {
    ClipPtr bubble = makeClip("FizzleParticle");
    bubble->gotoAndStop(whole(randomBetween(1, 3)));
    return bubble;
}

void releaseBubble(Level& level, const Rect& vessel, double friction, double surfaceY) {
    const ClipPtr bubble = makeBubble();
    // In a vessel 48 px wide, a 6 px bubble has 40 px of room, so it starts 2 to 42 px in and
    // stays within the right edge.
    const double room = vessel.width - SIDE_MARGIN - bubble->width();
    const Vec2 start{vessel.x + SIDE_MARGIN + whole(randomUnit() * room),
                     vessel.bottom() - FLOOR_MARGIN - bubble->height()};
    level.particlesManager->pushParticle(
        bubble, {.position = start, .friction = friction, .foo = surfaceY});
}

}  // namespace morvane
