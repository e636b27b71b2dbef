/*
 * Calls the contact listener's postSolve by hand with chosen bodies and impulses, so that each
 * rule is tested without waiting for the physics to produce the contact. A hard hit on the slime
 * must crush it and a sticky area must hold it, and both have to work whichever of the two bodies
 * is named first.
 */
#include "game/levels/contact_listener.h"

#include "game/levels/bodies.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

class Contacts : public LevelTest {
protected:
    /// The slime has just sprung back round inside a block, where a hard hit crushes it.
    void springBackInsideABlock() {
        map.solid({400, 0, 200, 200});
        play();
        frames(5, Key::Down);
        frames(10);
        putHero({500, 100});
        hero().heart->setPosition({500, 100});
    }

    Body& ring() { return *hero().heroBodies[0]; }
};

TEST_F(Contacts, OnlyAHitHarderThanTenOnTheSlimeCrushesIt) {
    enum Touching { RingFirst, RingSecond, Eye, NoSlime };
    // The limit itself, 10, does not crush. One impulse above it is enough, even behind a weaker
    // one, and an eye counts as part of the slime.
    const struct {
        std::vector<float> impulses;
        Touching touching;
        bool crushed;
    } cases[] = {
        {{10}, RingFirst, false}, {{3, 10.5}, RingFirst, true}, {{10.5}, RingSecond, true},
        {{10.5}, Eye, true},      {{50}, NoSlime, false},       {{}, RingFirst, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        springBackInsideABlock();
        const OwnedBody wall = createBody({.position = {500, 100}});
        const OwnedBody otherWall = createBody({.position = {520, 100}});
        Body& slime = c.touching == Eye ? *hero().eye_1 : ring();
        Body& a = c.touching == NoSlime ? *otherWall : c.touching == RingSecond ? *wall : slime;
        Body& b = c.touching == RingSecond ? slime : *wall;

        ContactListener(level()).postSolve(a, b, c.impulses);
        // The crush shows as a death in the next frame.
        EXPECT_EQ(dies(1), c.crushed);
    }
}

TEST_F(Contacts, GlueHoldsWhicheverSideTheSlimeIsOnAndPlainGroundDoesNot) {
    for (const auto& [sticky, slimeFirst] : {std::pair{true, true}, {true, false}, {false, true}}) {
        SCOPED_TRACE(testing::Message() << "sticky " << sticky << ", slime first " << slimeFirst);
        play();
        UserData tag;
        tag.isStickyArea = sticky;
        const OwnedBody ground = createBody({.position = {200, 300}}, tag);
        ContactListener listener(level());
        // The list of impulses is empty, because sticking needs no force.
        slimeFirst ? listener.postSolve(ring(), *ground, {})
                   : listener.postSolve(*ground, ring(), {});
        EXPECT_EQ(hero().IS_STICKED, sticky);
        EXPECT_EQ(userData(ring()).isSticked, sticky);
    }
}

}  // namespace
}  // namespace morvane
