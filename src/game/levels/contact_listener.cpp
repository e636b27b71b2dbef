/*
 * Sorts a solved contact by the tags of its two bodies and passes it to the hero, who may get both
 * a splat check and a sticking from it.
 */
#include "game/levels/contact_listener.h"

#include <algorithm>

#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/levels/user_data.h"

namespace morvane {
namespace {

constexpr float HARD_HIT = 10;  // N s

// The strongest point counts, not the sum: 6 and 6 make no hard hit. std::ranges::max needs at
// least one element, hence the 0.
float getMaxImpulse(std::span<const float> impulses) {
    return impulses.empty() ? 0 : std::ranges::max(impulses);
}

}  // namespace

void ContactListener::postSolve(Body& a, Body& b, std::span<const float> normalImpulses) {
    if (!a.tag || !b.tag) {
        return;
    }
    const UserData& tagA = userData(a);
    const UserData& tagB = userData(b);
    Hero& hero = *level.hero;

    if ((tagA.isHeroBody || tagB.isHeroBody) && getMaxImpulse(normalImpulses) > HARD_HIT &&
        !hero.dead) {
        hero.splatCheck();
    }
    if (tagA.isHeroBody && tagB.isStickyArea) {
        hero.stickBody(a);
    }
    if (tagB.isHeroBody && tagA.isStickyArea) {
        hero.stickBody(b);
    }
}

}  // namespace morvane
