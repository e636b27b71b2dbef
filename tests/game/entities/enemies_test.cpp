/*
 * Plays small levels frame by frame to check how wasps, fish and beetles hunt, are caught by the
 * hero's tongue and come back. The parametrised tests put the three creatures through the same
 * events, and the others pin down the timing of one. A catch leads from the trapped state to an
 * empty place in the list of enemies, and the meal is counted in the save slot. Helpers count the
 * frames until something happens and give -1 when their limit runs out, so callers compare the
 * result with 0.
 */
#include "game/entities/enemies/enemies_manager.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

using enum AnimationManager::State;
using State = AnimationManager::State;

struct Creature {
    const char* label;
    const char* marker;
    const char* sprite;
    /// Within the tongue's reach of the start, and too far to touch the hero at once.
    Vec2 home;
};

// GoogleTest finds this through the type, and the suite names its tests after the label, so labels
// must differ and hold nothing but letters, digits and underscores.
void PrintTo(const Creature& creature, std::ostream* out) {
    *out << creature.label;
}

constexpr Creature WASP{"Wasp", "WaspEnemySprite", "WaspEnemySprite", {200, 340}};
constexpr Creature FISH{"Fish", "FishEnemySprite", "FishEnemySprite", {190, 350}};
constexpr Creature BEETLE{"Beetle", "BeetleEnemyTile", "BeetleEnemySprite", {190, TestMap::FLOOR}};

class EnemyTest : public LevelTest {
protected:
    // Null once the creature has been eaten. The map must hold at least one, and tests keep to
    // one, as this looks at the first alone.
    Enemy* enemy() { return level().enemiesManager->enemies[0].get(); }
    int meals() { return Utils::Slot.gameVariables[GameSlot::VARIABLE_ENEMIES_EATEN]; }

    int framesUntilIt(State state, int limit = 600) {
        return framesUntil([&] { return enemy()->currentState == state; }, limit);
    }

    /// Keeps the hero hanging at a point.
    int hoverUntilIt(State state, Vec2 at, int limit = 600) {
        // The hero is put back whenever the condition is asked, or it would drop away from the
        // point.
        return framesUntil(
            [&] {
                putHero(at);
                return enemy()->currentState == state;
            },
            limit);
    }

    /// Fires whenever the creature is near, until it sits on the tongue.
    void catchIt() {
        for (int frame = 0; frame < 600 && enemy()->currentState != IsTrappedState; ++frame) {
            const bool near = distance(enemy()->aabb.center(), heroAt()) < 100;
            // Pressed on even frames and let go on odd ones, so that each shot is a fresh press.
            frames(1, near && frame % 2 == 0 ? Key::Fire : Key::None);
        }
        // A fatal failure leaves this helper but not its caller, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(enemy()->currentState, IsTrappedState);
        ASSERT_FALSE(hero().dead);
    }

    void eatIt() {
        ASSERT_NO_FATAL_FAILURE(catchIt());
        ASSERT_GE(framesUntil([&] { return !enemy(); }, 40), 0);
    }
};

class EveryEnemyTest : public EnemyTest, public ::testing::WithParamInterface<Creature> {
protected:
    void SetUp() override {
        map.point(GetParam().marker, GetParam().home.x, GetParam().home.y, "enemy_0_8");
        // Far from the homes near x 200, so a catch there does not touch it; the test that needs
        // it puts the hero on it.
        map.point("CheckpointTile", 600, FLOOR - 16);
        load();
    }
};

INSTANTIATE_TEST_SUITE_P(, EveryEnemyTest, ::testing::Values(WASP, FISH, BEETLE),
                         ::testing::PrintToStringParamName());

TEST_P(EveryEnemyTest, KillsAHeroThatWaitsNearItsHome) {
    putHero({GetParam().home.x - 16, FLOOR - 16});
    EXPECT_TRUE(dies(300));
    // By the time the hero is dead, the creature must be out of its attack.
    EXPECT_NE(enemy()->currentState, IsAttackingState);
}

TEST_P(EveryEnemyTest, OnceEatenItReturnsAfterADeathUnlessACheckpointCameBetween) {
    ASSERT_NO_FATAL_FAILURE(eatIt());
    EXPECT_FALSE(hero().dead);
    EXPECT_EQ(meals(), 1);
    EXPECT_TRUE(sprites(GetParam().sprite).empty());

    dieAndReturn();
    ASSERT_TRUE(enemy());
    EXPECT_LT(distance(enemy()->position(), GetParam().home), 2);

    // The count goes on across the death, although the creature itself was restored.
    ASSERT_NO_FATAL_FAILURE(eatIt());
    EXPECT_EQ(meals(), 2);
    putHero({624, FLOOR - 16});
    // Time for the hero to touch the checkpoint, which makes the meal final.
    frames(5);
    dieAndReturn();
    EXPECT_FALSE(enemy());
}

TEST_P(EveryEnemyTest, IsLetGoWheneverTheHeroDiesDuringTheCatch) {
    // Lets the hero die one frame later in each round. The loop has no limit of its own: it ends
    // once the delay outlasts the catch, which must take more than 11 frames.
    for (int delay = 0;; ++delay) {
        SCOPED_TRACE(delay);
        load();
        ASSERT_NO_FATAL_FAILURE(catchIt());
        frames(delay);
        if (!enemy()) {
            EXPECT_GT(delay, 11);
            break;
        }
        dieAndReturn();
        ASSERT_TRUE(enemy());
        EXPECT_EQ(meals(), 0);
        EXPECT_NE(enemy()->currentState, IsTrappedState);
        // However far the catch had got, the sprite has to be back at its full width.
        EXPECT_EQ(enemy()->entitySprite->scaleX, 1);
    }
}

TEST_P(EveryEnemyTest, ACatchWaitsOutAPauseAndEndsWithTheLevel) {
    ASSERT_NO_FATAL_FAILURE(catchIt());
    driver->press("pauseButton");
    // Longer than the 40 frames that eatIt allows, so a catch that ran on behind the pause would
    // be over by now.
    frames(60);
    ASSERT_TRUE(enemy());
    driver->press("continueButton");
    EXPECT_GE(framesUntil([&] { return !enemy(); }, 90), 0);

    dieAndReturn();
    ASSERT_NO_FATAL_FAILURE(catchIt());
    // Starts the level anew with the creature still on the tongue. That second catch may not
    // count, so the one meal from before remains.
    driver->startLevel(PLAIN_LEVEL, options.map);
    frames(20);
    EXPECT_EQ(meals(), 1);
    EXPECT_EQ(sprites(GetParam().sprite).size(), 1u);
}

TEST_P(EveryEnemyTest, APauseOrALeaveAtAnyMomentOfTheCatchDoesNoHarm) {
    constexpr int PANEL_SLIDE = 20;  // frames, and some to spare
    ASSERT_NO_FATAL_FAILURE(catchIt());
    // The length of an undisturbed catch is the measure for all rounds: if it were 20 and the
    // pause came at 5, exactly 15 frames would have to be left after it.
    const int ride = framesUntil([&] { return !enemy(); }, 60);
    ASSERT_GT(ride, 0);
    for (int moment = 0; moment < ride; ++moment) {
        SCOPED_TRACE(moment);
        // Loading clears the count of meals, so each round can expect its own number.
        load();
        ASSERT_NO_FATAL_FAILURE(catchIt());
        frames(moment);
        driver->pressKey(KEY_BACK);
        frames(PANEL_SLIDE);
        ASSERT_TRUE(enemy());
        EXPECT_EQ(enemy()->currentState, IsTrappedState);
        driver->press("continueButton");
        ASSERT_GE(framesUntil([] { return !Utils::PauseOn; }, 2 * PANEL_SLIDE), 0);
        EXPECT_EQ(framesUntil([&] { return !enemy(); }, 60), ride - moment);
        EXPECT_EQ(meals(), 1);

        load();
        ASSERT_NO_FATAL_FAILURE(catchIt());
        frames(moment);
        driver->pressKey(KEY_BACK);
        frames(PANEL_SLIDE);
        driver->press("repeatLevelButton");
        ASSERT_GE(framesUntil(
                      [&] {
                          // There may be no level while it is being replaced, so that is asked
                          // before the creature in it.
                          return driver->currentLevel() && enemy() &&
                                 enemy()->currentState != IsTrappedState;
                      },
                      120),
                  0);
        EXPECT_EQ(meals(), 0);
        EXPECT_EQ(sprites(GetParam().sprite).size(), 1u);
        EXPECT_LT(distance(enemy()->position(), GetParam().home), 2);
        EXPECT_NE(hero().mouth->currentState, IsComingInState);
    }
}

TEST_F(EnemyTest, TheHundredthMealAndEachOneAfterItAreSubmittedForTheAchievement) {
    map.point(WASP.marker, WASP.home.x, WASP.home.y);
    load();
    // The three meals bring the count to 99, 100 and 101, so the first of them submits nothing.
    Utils::Slot.gameVariables[GameSlot::VARIABLE_ENEMIES_EATEN] = 98;
    std::vector<std::size_t> submitted;
    for (int meal = 0; meal < 3; ++meal) {
        ASSERT_NO_FATAL_FAILURE(eatIt());
        submitted.push_back(driver->games.unlocked.size());
        dieAndReturn();
    }
    EXPECT_EQ(meals(), 101);
    EXPECT_EQ(submitted, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(driver->games.unlocked.front(), driver->games.unlocked.back());
}

TEST_F(EnemyTest, ABeetleKeepsItsRhythmAndComesOutAllOverItsRange) {
    map.point(BEETLE.marker, 300, FLOOR, "beetle_0_47");
    load();
    // Waits for the start of a cycle. Each number below counts from the change before it, so the
    // waits must keep their order; a round is 5 + 61 + 6 + 45 = 117 frames.
    framesUntilIt(IsComingOutState);
    double left = 300;
    double right = 300;
    for (int round = 0; round < 20; ++round) {
        EXPECT_TRUE(enemy()->entitySprite->visible);
        // Keeps the outermost places of the twenty rounds, which should come near 24 to either
        // side of 300.
        left = std::min(left, enemy()->xPos);
        right = std::max(right, enemy()->xPos);
        EXPECT_EQ(framesUntilIt(IsAttackingState), 5);
        EXPECT_EQ(framesUntilIt(IsComingInState), 61);
        EXPECT_EQ(framesUntilIt(IsStandingState), 6);
        EXPECT_FALSE(enemy()->entitySprite->visible);
        EXPECT_EQ(framesUntilIt(IsComingOutState), 45);
    }
    EXPECT_NEAR(left, 300 - 24, 8);
    EXPECT_NEAR(right, 300 + 24, 8);
}

TEST_F(EnemyTest, ABuriedBeetleIsHarmlessAndStaysDownWhileUnwatched) {
    map.point(BEETLE.marker, TestMap::START_X, FLOOR, "beetle_0_8");
    load();
    // The beetle lies right beneath the hero. In the test above it stays down for 45 frames, so 40
    // pass unharmed and 10 more do not.
    EXPECT_FALSE(dies(40));
    EXPECT_FALSE(hero().mouth->IS_TARGET_ON);
    EXPECT_TRUE(dies(10));

    // A new room, because enemy() would go on looking at the beetle placed first in the old map.
    map = TestMap::room().point(BEETLE.marker, 900, FLOOR, "beetle_0_64");
    load();
    EXPECT_EQ(framesUntilIt(IsComingOutState, 200), -1);
}

TEST_F(EnemyTest, ABeetleThatIsLetGoFallsBackToItsBurrowDepth) {
    map.point(BEETLE.marker, BEETLE.home.x, FLOOR, "beetle_0_8");
    load();
    ASSERT_NO_FATAL_FAILURE(catchIt());
    frames(1);
    // Since y grows downwards, this means that the tongue has lifted the beetle out of the floor.
    ASSERT_LT(enemy()->yPos, FLOOR);
    killHero(hero());
    EXPECT_EQ(framesUntilIt(IsFallingState), 1);
    EXPECT_GT(framesUntilIt(IsStandingState, 10), 0);
    EXPECT_EQ(enemy()->yPos, FLOOR);
}

TEST_F(EnemyTest, AWaspChargesUntilTheHeroHasBeenFarFromItsHomeForASecond) {
    const Vec2 home{600, 200};
    map.point(WASP.marker, home.x, home.y);
    play();
    ASSERT_GE(hoverUntilIt(IsStandingState, home + Vec2{100, 0}), 0);
    // Eleven frames of warning come before the charge. The hero is then held 400 away on the other
    // side, and the wasp gives up in the 31st frame.
    EXPECT_EQ(hoverUntilIt(IsAttackingState, home + Vec2{100, 0}), 11);
    EXPECT_TRUE(enemy()->facingRight);
    EXPECT_EQ(hoverUntilIt(IsWalkingState, home - Vec2{400, 0}), 31);
    EXPECT_FALSE(hero().dead);
}

TEST_F(EnemyTest, AFishIsSlowToNoticeAndNeverChargesFarFromHome) {
    const Vec2 home{600, 200};
    map.point(FISH.marker, home.x, home.y);
    play();
    EXPECT_GT(hoverUntilIt(IsStandingState, home + Vec2{72, 0}), 30);
    EXPECT_EQ(hoverUntilIt(IsAttackingState, home + Vec2{120, 0}), 11);
    ASSERT_GT(hoverUntilIt(IsWalkingState, home + Vec2{120, 0}, 40), 0);
    // The fish turns back about 72 from its home although the hero hangs at 120, which is why the
    // hero survives.
    EXPECT_NEAR(distance(enemy()->position(), home), 72, 8);
    EXPECT_FALSE(hero().dead);
    EXPECT_EQ(enemy()->counter1, 0) << "it is just as slow to notice the next time";
}

}  // namespace
}  // namespace morvane
