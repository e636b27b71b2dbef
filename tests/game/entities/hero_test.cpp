/*
 * Plays the hero through small levels frame by frame and checks its states, sounds, particles,
 * size and deaths. A test sets up the map, calls play(), holds keys through frames() and reads the
 * hero's fields, while becomes() and sticks() poll for up to 90 frames. Some rules are checked by
 * calling the hero's methods directly. PlayerLifes doubles as the hero's size, and heard() counts
 * a sound afresh after each call, so the order of those checks matters.
 */
#include "support/level_fixture.h"

namespace morvane {
namespace {

using enum AnimationManager::State;
using enum AnimationManager::Action;

class HeroTest : public LevelTest {
protected:
    bool becomes(AnimationManager::State state, Keys held = Key::None) {
        return framesUntil([&] { return hero().currentState == state; }, 90, held) >= 0;
    }

    bool sticks(Keys held) {
        return framesUntil([&] { return hero().IS_STICKED; }, 90, held) >= 0;
    }

    // The level's flag and the physics world have to change together. It sets the reversed gravity
    // rather than toggling it, so a second call doesn't turn it back.
    void turnGravity() {
        level().NORMAL_GRAVITY = false;
        Utils::m_world->setGravity(-Level::GRAVITY);
    }
};

TEST_F(HeroTest, JumpsOnlyFromTheGroundAndFlattensOnlyOnceItFalls) {
    play();
    frames(1, Key::Jump);
    // Jump stays held all the way up, and the count of one below shows that holding it doesn't
    // jump again.
    ASSERT_TRUE(becomes(IsFallingState, Key::Jump));
    EXPECT_EQ(heard("jump"), 1);
    frames(4);
    frames(1, Key::Jump);
    EXPECT_EQ(heard("jump"), 0);
    frames(1, Key::Down);
    EXPECT_TRUE(hero().isSplatted);

    frames(60, Key::Down);
    frames(1, Key::Down | Key::Jump);
    EXPECT_EQ(heard("jump"), 0);

    frames(30);
    driver->hold(Key::Jump);
    // Down joins a jump that has already begun, and must not turn it into a flattening.
    driver->hold(Key::Jump | Key::Down);
    EXPECT_EQ(hero().currentState, IsJumpingState);
}

TEST_F(HeroTest, ACutSceneHoldsItAndKeepsItAlive) {
    play();
    const double x = heroAt().x;
    hero().animationManager.performAction(BlockAction);
    // While blocked, the hero ignores even a kill, so the state below is still IsBlockedState.
    killHero(hero());
    frames(20, Key::Right | Key::Jump | Key::Down | Key::Fire);
    EXPECT_NEAR(heroAt().x, x, 1);
    EXPECT_EQ(hero().currentState, IsBlockedState);
    EXPECT_EQ(heard("digest"), 0);

    hero().animationManager.performAction(UnblockAction);
    frames(20, Key::Right);
    EXPECT_GT(heroAt().x, x + 20);
}

TEST_F(HeroTest, StandsAndJumpsOnACeilingWhileGravityPointsUp) {
    // A slab above the hero, which becomes its floor once gravity is turned.
    map.solid({0, 200, 400, 32});
    play();
    turnGravity();
    frames(90);
    EXPECT_EQ(hero().currentState, IsStandingState);
    EXPECT_LT(hero().eye_1->position().y, heroAt().y);
    const double y = heroAt().y;
    frames(12, Key::Jump);
    // Away from the ceiling means down the screen, so y grows.
    EXPECT_GT(heroAt().y, y + 40);
}

TEST_F(HeroTest, ASwimStrokeDependsOnTheSize) {
    play();
    hero().IN_WATER = true;
    hero().jumpImpulse();
    // The speed is read straight after the call, before a frame can change it, so it can be
    // compared exactly.
    EXPECT_DOUBLE_EQ(hero().yVel, -4.8);
    growHero(3);
    hero().jumpImpulse();
    EXPECT_DOUBLE_EQ(hero().yVel, -21);
}

TEST_F(HeroTest, GrowsToSizeFourAndShedsItAllByFlattening) {
    play();
    frames(10, Key::Down);
    EXPECT_TRUE(sprites("SlimeParticle").empty());
    EXPECT_EQ(heard("decrease"), 0);

    // Four drops but three sounds: the sizes go 2, 3, 4, and the last drop changes nothing.
    for (int drop = 0; drop < 4; ++drop) {
        frames(30);
        hero().increaseSize();
    }
    EXPECT_EQ(Utils::PlayerLifes, 4);
    EXPECT_EQ(heard("increase"), 3);

    // A single frame of flattening sheds three sizes at once, with one sound for all of them.
    frames(1, Key::Down);
    EXPECT_EQ(Utils::PlayerLifes, 1);
    EXPECT_EQ(sprites("SlimeParticle").size(), 28U);
    EXPECT_EQ(heard("decrease"), 1);
    frames(60, Key::Down);
    EXPECT_LT(hero().aabb.height, 20);
    frames(60);
    EXPECT_NEAR(hero().aabb.height, 27, 2);
}

TEST_F(HeroTest, IsCrushedOnlyJustAfterSpringingBackInsideSomething) {
    map.solid({400, 0, 200, 200});
    // `wait` counts frames since Down was let go. At 90 being inside the block still kills, at 91
    // it no longer does, and at 10 the hero survives because it isn't inside anything.
    for (const auto& [wait, inside, crushed] :
         {std::tuple{90, true, true}, {91, true, false}, {10, false, false}}) {
        play();
        frames(5, Key::Down);
        frames(wait);
        if (inside) {
            putHero({500, 100});
            hero().heart->setPosition({500, 100});
        }
        hero().splatCheck();
        EXPECT_EQ(dies(1), crushed) << wait;
    }
}

TEST_F(HeroTest, IsNotCrushedByRollingIntoAWallAfterSpringingBack) {
    map.solid({336, 200, 64, 200});
    for (const int slide : {36, 56, 80}) {
        play();
        // The three lengths bring the hero up to the wall at different moments. The 90 frames that
        // follow span the whole time in which the test above can crush it.
        frames(slide, Key::Right | Key::Down);
        EXPECT_FALSE(dies(90, Key::Right)) << slide;
    }
}

TEST_F(HeroTest, TearsWhenStretchedTooFar) {
    for (const auto& [stretch, torn] : {std::pair{134.0, false}, {135, true}}) {
        play();
        growHero(2);
        // Sets two of the hero's bodies an exact distance apart, and the limit lies between 134
        // and 135 pixels at size 2.
        hero().heroBodies[3]->setPosition(hero().heroBodies[11]->position() + Vec2{stretch, 0});
        EXPECT_EQ(dies(1), torn) << stretch;
    }
}

TEST_F(HeroTest, HangsOnGlueUntilItJumpsOrFlattens) {
    map.box("StickyCollisionArea", {200, 0, 32, FLOOR});
    for (const Keys release : {Key::Jump, Key::Down}) {
        play();
        // Counted before the hero sticks, so that letting go must remove each joint the glue
        // added.
        const std::size_t joints = Utils::m_world->joints().size();
        putHero({170, 200});
        ASSERT_TRUE(sticks(Key::Right));
        frames(90);
        EXPECT_LT(heroAt().y, 300);
        EXPECT_NE(hero().currentState, IsFallingState);

        frames(14, release | Key::Right);
        EXPECT_EQ(Utils::m_world->joints().size(), joints);
        // The sound belongs to jumping off. Sticking and flattening make none.
        EXPECT_EQ(heard("glue"), release == Key::Jump ? 1 : 0);
        // With Right still held, a jump brings the hero back to the glue, but a flattened hero
        // doesn't stick.
        EXPECT_EQ(sticks(release | Key::Right), release == Key::Jump);
    }
}

TEST_F(HeroTest, SticksAgainAtOnceInTheLastSeasonalLevel) {
    for (const int number : {102, 103}) {
        play(number);
        // Nothing runs between letting go and touching again, so level 102 refuses the new joint
        // and 103 takes it.
        hero().removeStickJoints();
        hero().stickBody(*hero().heroBodies[0]);
        EXPECT_EQ(hero().IS_STICKED, number == 103);
    }
}

TEST_F(HeroTest, BurstsOnceAndComesBackSmallUnderNormalGravity) {
    play();
    growHero(3);
    frames(40, Key::Right);
    turnGravity();
    killHero(hero());
    // The second kill must add nothing: the particles and the sound below are those of one death.
    killHero(hero());
    EXPECT_EQ(sprites("DeadSlimeParticle").size(), 18U);
    EXPECT_EQ(sprites("SlimeImpactParticle").size(), 18U);
    EXPECT_EQ(heard("hurt"), 1);
    EXPECT_EQ(Utils::PlayerLifes, 0);
    // Gravity is back to normal at the moment of death, before the hero returns.
    EXPECT_EQ(Utils::m_world->gravity(), Level::GRAVITY);
    EXPECT_FALSE(level().PERFECT_LEVEL_FLAG);
    EXPECT_FALSE(hero().eye1->visible);

    ASSERT_TRUE(becomes(IsStandingState));
    frames(60);
    EXPECT_EQ(Utils::PlayerLifes, 1);
    EXPECT_NEAR(heroAt().x, TestMap::START_X, 8);
    EXPECT_NEAR(hero().aabb.height, 27, 2);
    EXPECT_TRUE(hero().eye1->visible);
    EXPECT_TRUE(sprites("DeadSlimeParticle").empty());
}

TEST_F(HeroTest, ComesBackRoundAfterDyingFlattened) {
    play();
    frames(20, Key::Down);
    dieAndReturn();
    frames(60);
    EXPECT_NEAR(hero().aabb.height, 27, 2);
}

TEST_F(HeroTest, WearsTheChosenAccessoryWhileAlive) {
    play();
    EXPECT_FALSE(hero().glasses->visible);
    EXPECT_TRUE(driver->games.unlocked.empty());

    Utils::Slot.gameVariables[GameSlot::VARIABLE_SKIN] = 4;
    // The level starts again so that the hero is dressed with the accessory just chosen.
    driver->startLevel(PLAIN_LEVEL, options.map);
    frames(30);
    EXPECT_EQ(hero().glasses->currentFrame(), 4);
    EXPECT_EQ(driver->games.unlocked, std::vector<std::string>{"new_look"});
    killHero(hero());
    EXPECT_FALSE(hero().glasses->visible);
    dieAndReturn();
    EXPECT_TRUE(hero().glasses->visible);
}

TEST_F(HeroTest, ItsEyesRightThemselvesAndTheRightOneEchoesTheLeft) {
    play();
    // Both eyes start on the left. The first has to travel back to the right, the second stays on
    // its side.
    hero().eye_1->setPosition(heroAt() + Vec2{-11, -5});
    hero().eye_2->setPosition(heroAt() + Vec2{-9, 8});
    frames(40);
    EXPECT_GT(hero().eye_1->position().x, heroAt().x);
    EXPECT_LT(hero().eye_2->position().x, heroAt().x);

    const int left = hero().eye1->child("gfxHandle").currentFrame();
    frames(5);
    // The second eye shows the frame that the first one had five frames earlier.
    EXPECT_EQ(hero().eye2->child("gfxHandle").currentFrame(), left);
}

}  // namespace
}  // namespace morvane
