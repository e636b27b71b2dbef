/*
 * Fires the tongue at enemies, walls and gate buttons and checks what it aims at, how far it goes
 * and what gets eaten. putBait() places motionless enemies relative to the mouth, and lick() plays
 * one whole strike and returns its reach. Meals are read from the save slot. An eaten enemy leaves
 * a null entry in the enemies list, so the other indexes stay valid throughout a test.
 */
#include "game/entities/enemies/enemies_manager.h"
#include "game/levels/collisions/button_gate.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

using enum AnimationManager::State;
using enum AnimationManager::Action;

/// An enemy that holds still.
class Bait : public Enemy {
public:
    Bait(Level& level, Vec2 at) : Enemy(level, at.x, at.y, "Eye") {
        entitySprite->gotoAndStop(2);
        // The tongue traps the bait, and EndAction sets it free again, which is how a catch
        // survives the hero's death.
        animationManager.setRule(IsStandingState, TongueAction, IsTrappedState);
        animationManager.setRule(IsTrappedState, EndAction, IsStandingState);
        animationManager.setRule(IsTrappedState, GameOverAction, IsGameOverState);
    }

    void update() override {
        if (currentState == IsTrappedState) {
            rideTongue();
        }
        meetHero(Rect::around(position(), 4, 4));
    }
};

class MouthTest : public LevelTest {
protected:
    Mouth& mouth() { return *hero().mouth; }
    std::vector<std::unique_ptr<Enemy>>& enemies() { return level().enemiesManager->enemies; }
    int meals() { return Utils::Slot.gameVariables[GameSlot::VARIABLE_ENEMIES_EATEN]; }

    void putBait(Vec2 fromMouth) {
        enemies().push_back(std::make_unique<Bait>(level(), mouth().position() + fromMouth));
        // Gives the mouth time to notice the new target before a test reads IS_TARGET_ON or fires.
        frames(2);
    }

    int framesUntilState(AnimationManager::State state) {
        return framesUntil([&] { return mouth().currentState == state; }, 60);
    }

    /// Fires, and returns the tip's farthest offset from the mouth once that has closed again.
    Vec2 lick() {
        Vec2 farthest;
        frames(1, Key::Fire);
        for (int frame = 0; frame < 60 && mouth().currentState != IsClosedState; ++frame) {
            // Compares by length but keeps the whole vector, so that callers can check the
            // direction too.
            farthest =
                std::ranges::max(farthest, mouth().tip() - mouth().position(), {}, &Vec2::length);
            frames(1);
        }
        // Catches a strike that is still out after 60 frames. A mouth that never opened passes, so
        // callers also look at the reach or the meals.
        EXPECT_EQ(mouth().currentState, IsClosedState);
        return farthest;
    }
};

TEST_F(MouthTest, FlicksUpwardWhenNoTargetIsOnScreen) {
    play();
    putBait({900, -40});
    EXPECT_FALSE(mouth().IS_TARGET_ON);
    for (int flick = 0; flick < 8; ++flick) {
        const Vec2 tip = lick();
        EXPECT_NEAR(tip.length(), 52, 3);
        EXPECT_LT(tip.y, 0);
    }
    EXPECT_EQ(heard("digest"), 8);
}

TEST_F(MouthTest, EatsWithinReachAndStopsShortBeyondIt) {
    play();
    // About 132 pixels away, this bait is still aimed at, but the tongue stops at 104. The next
    // one, at about 126, is close enough to be caught.
    putBait({132, -8});
    EXPECT_TRUE(mouth().IS_TARGET_ON);
    EXPECT_NEAR(lick().length(), 104, 3);
    EXPECT_EQ(meals(), 0);

    putBait({126, -8});
    lick();
    EXPECT_EQ(meals(), 1);
    EXPECT_TRUE(enemies()[0]);
    EXPECT_FALSE(enemies()[1]);
    EXPECT_FALSE(hero().dead);
    EXPECT_EQ(heard("increase"), 1);
}

TEST_F(MouthTest, TakesOneAtATimeAndEarnsTheHundredthMeal) {
    play();
    // Two short of the award: the first lick makes 99 and unlocks nothing, the second makes 100.
    Utils::Slot.gameVariables[GameSlot::VARIABLE_ENEMIES_EATEN] = 98;
    putBait({60, -40});
    putBait({60, -40});
    lick();
    EXPECT_FALSE(enemies()[0]);
    EXPECT_TRUE(enemies()[1]);
    EXPECT_TRUE(driver->games.unlocked.empty());
    lick();
    EXPECT_EQ(driver->games.unlocked, std::vector<std::string>{"eaten_100"});
}

TEST_F(MouthTest, AWallStopsItForOnePulse) {
    map.solid({140, 200, 24, 200});
    play();
    putBait({110, -20});
    frames(1, Key::Fire);
    ASSERT_GE(framesUntilState(IsHitState), 0);
    // Counted from the hit, so the tongue stays against the wall for 11 frames.
    EXPECT_EQ(framesUntilState(IsComingInState), 11);
    ASSERT_GE(framesUntilState(IsClosedState), 0);
    EXPECT_EQ(meals(), 0);
}

TEST_F(MouthTest, AGateButtonIsATargetUntilItIsStruckAndTheNearestTargetWins) {
    map.point("ButtonGateButtonSprite", 160, 310).point("ButtonGateGateScriptSprite", 600, 200);
    play();
    const ButtonGateCollision& button = *hazards<ButtonGateCollision>()[0];
    EXPECT_TRUE(mouth().IS_TARGET_ON);
    // This bait is about 112 pixels away and the next about 57, with the button in between. The
    // strikes therefore go to the second bait, the button, then the first bait.
    putBait({-50, -100});
    putBait({-40, -40});

    lick();
    EXPECT_FALSE(enemies()[1]);
    EXPECT_TRUE(button.isTongueCollision());
    lick();
    EXPECT_FALSE(button.isTongueCollision());
    EXPECT_TRUE(enemies()[0]);
    lick();
    EXPECT_FALSE(enemies()[0]);
    // The target flag is only brought up to date by the next frame.
    frames(1);
    EXPECT_FALSE(mouth().IS_TARGET_ON);
}

TEST_F(MouthTest, DeathLetsTheCatchGo) {
    play();
    putBait({80, -40});
    frames(1, Key::Fire);
    ASSERT_GE(framesUntilState(IsHitState), 0);
    ASSERT_EQ(enemies()[0]->currentState, IsTrappedState);
    killHero(hero());
    frames(19);
    EXPECT_EQ(enemies()[0]->currentState, IsStandingState);
    EXPECT_EQ(meals(), 0);
}

TEST_F(MouthTest, DoesNothingUntilItIsGranted) {
    // In this level the mouth starts out missing and ignores Fire until ExistAction.
    play(100);
    frames(1, Key::Fire);
    EXPECT_EQ(heard("digest"), 0);
    mouth().animationManager.performAction(ExistAction);
    frames(1);
    EXPECT_GT(lick().length(), 40);
}

TEST_F(MouthTest, TheCutSceneGapeLasts34Frames) {
    play();
    hero().openMouthAnimation();
    frames(33);
    EXPECT_TRUE(mouth().entitySprite->visible);
    frames(1);
    EXPECT_FALSE(mouth().entitySprite->visible);
}

}  // namespace
}  // namespace morvane
