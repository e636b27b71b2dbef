/*
 * Switches a platform by moving its one body into place or far away, and by changing the picture's
 * frame. The public constructors pass their picture and half sizes to the protected one, which
 * starts in the tick phase.
 */
#include "game/levels/collisions/tick_tock.h"

namespace morvane {
namespace {

constexpr double HALF_LENGTH = 24;    // px
constexpr double HALF_THICKNESS = 8;  // px
/// Where the body waits while it is switched off: outside every level.
constexpr Vec2 OUT_OF_THE_WAY{-3000, -3000};

enum Frame { TICK_ON = 1, TOCK_ON, OFF };

}  // namespace

TickTockCollision::TickTockCollision(Level& level, const GenericScript& script)
    : TickTockCollision(level, script, "TickTockPlatformSprite", {HALF_LENGTH, HALF_THICKNESS}) {}

TickTockVerticalCollision::TickTockVerticalCollision(Level& level, const GenericScript& script)
    : TickTockCollision(level, script, "TickTockVerticalPlatformSprite",
                        {HALF_THICKNESS, HALF_LENGTH}) {}

// The phase has to be read from `script`: the base gets the box's half sizes in place of the
// record's, so `width` here is 24 or 8.
TickTockCollision::TickTockCollision(Level& level, const GenericScript& script,
                                     std::string_view symbol, const BoxShape& box)
    : LevelCollision(
          level, {.x = script.x, .y = script.y, .width = box.halfWidth, .height = box.halfHeight}),
      IS_TICK(script.width == 0),
      body(createStaticBox(position(), box, machineFixture())) {
    levelCollisionSprite = addToWorld(symbol, position());
    switchTickTock(true);
}

void TickTockCollision::switchTickTock(bool isTickPhase) {
    // On when the two agree, so a tock platform is on for false == false.
    const bool on = isTickPhase == IS_TICK;
    levelCollisionSprite->gotoAndStop(!on ? OFF : IS_TICK ? TICK_ON : TOCK_ON);
    body->setPosition(on ? position() : OUT_OF_THE_WAY);
}

}  // namespace morvane
