/*
 * Plays the opening and the evolution scene and checks them frame by frame. While a scene runs the
 * hero is in the blocked state, so the end of that state marks the end of the scene. The opening
 * lasts 257 frames and the evolution 296, whatever keys are held, and the last test relies on both
 * numbers. The evolution starts only when the hero rolls into it, so its count begins at that
 * moment.
 */
#include "game/interfaces/hud.h"
#include "game/levels/collisions/tutorial.h"
#include "support/cut_scene_maps.h"

namespace morvane {
namespace {

using enum AnimationManager::State;

class CutSceneTest : public LevelTest {
protected:
    bool blocked() { return hero().currentState == IsBlockedState; }
    // The limit of 400 frames is above the length of either scene. Held keys must not shorten it.
    int framesUntilFree(Keys held = Key::None) {
        return framesUntil([&] { return !blocked(); }, 400, held);
    }

    void startOpening() {
        map = openingMap();
        load(1);
    }

    void rollIntoEvolution() {
        map = evolutionMap();
        play(2);
        // A failed ASSERT only leaves this helper, so a caller that must stop too has to wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GT(framesUntil([&] { return blocked(); }, 200, Key::Right), 0);
    }
};

TEST_F(CutSceneTest, TheOpeningShowsTheChimneyThenPansAndDropsTheHeroThroughTheDome) {
    startOpening();
    // Right and jump stay down for the whole scene to show that the player cannot disturb it.
    const Keys mashed = Key::Right | Key::Jump;
    frames(59, mashed);
    EXPECT_TRUE(level().hud->CUTSCENE_ON);
    EXPECT_TRUE(sprites("SmallSlimeParticleSprite").empty());
    frames(1, mashed);
    ASSERT_EQ(sprites("SmallSlimeParticleSprite").size(), 1u);
    EXPECT_EQ(sprites("SmallSlimeParticleSprite")[0]->position(), (Vec2{480, 79}));

    frames(31, mashed);
    EXPECT_EQ(level().camera.x, 224);
    // The pan begins in frame 92 at 3 px a frame. By frame 165 it has made 74 steps, and 224 - 222
    // = 2.
    frames(1, mashed);
    EXPECT_EQ(level().camera.x, 221);
    frames(73, mashed);
    EXPECT_EQ(level().camera.x, 2);
    EXPECT_NEAR(heroAt().y, -176, 2);
    EXPECT_EQ(sprites("CrowSprite")[0]->y, 96);

    // 165 frames have gone by, so control returns in frame 165 + 92 = 257.
    EXPECT_EQ(framesUntilFree(mashed), 92);
    EXPECT_NEAR(heroAt().x, 160, 8);
    EXPECT_NEAR(heroAt().y, 704 - 14, 4);
    EXPECT_EQ(heard("explosion"), 1);
    EXPECT_FALSE(dies(30));
    EXPECT_FALSE(level().hud->CUTSCENE_ON);
    EXPECT_FALSE(level().CENTER_CAMERA);
}

TEST_F(CutSceneTest, TheDropLeavesTheChimneyOnScreensOfEveryShape) {
    for (const auto& [width, height] : {std::pair{960, 600}, {1024, 768}, {2560, 1080}}) {
        // The screen size is set before the load, so the level starts with it.
        options.width = width;
        options.height = height;
        startOpening();
        frames(60);
        const Vec2 drop = sprites("SmallSlimeParticleSprite").at(0)->position();
        EXPECT_EQ(drop, (Vec2{480, 79})) << width;
        EXPECT_TRUE(level().camera.contains(drop)) << width;
    }
}

TEST_F(CutSceneTest, TheEvolutionPulsesEverFasterAndLeavesATongueANewSignAndAnOpenWay) {
    ASSERT_NO_FATAL_FAILURE(rollIntoEvolution());
    EXPECT_EQ(hero().mouth->currentState, IsNonExistingState);
    std::vector<int> gulps;
    std::vector<int> flashes;
    int frame = 0;
    // The frame is counted before it runs, and not at all once the hero is free, so the final
    // value is the scene's length.
    while (blocked() && ++frame < 400) {
        frames(1, Key::Right);
        // Sounds are asked for after every frame, which ties each one to the frame it was played
        // in.
        if (heard("digest") > 0) {
            gulps.push_back(frame);
        }
        if (heard("checkpoint") > 0) {
            flashes.push_back(frame);
            EXPECT_EQ(sprites("HeroParticleSprite").size(), 1u);
        }
    }
    // The gaps shrink by 5 from 30 down to 5 and then stay there. The flash comes with the last
    // gulp, and the scene ends 90 frames later.
    EXPECT_EQ(gulps,
              (std::vector{66, 96, 121, 141, 156, 166, 171, 176, 181, 186, 191, 196, 201, 206}));
    EXPECT_EQ(flashes, std::vector{206});
    EXPECT_EQ(frame, 296);
    // Right was held all along, yet the hero has not gone past this point.
    EXPECT_LT(heroAt().x, 2048);
    EXPECT_EQ(hazards<TutorialCollision>()[0]->textHandler().currentFrame(), 6);
    EXPECT_TRUE(Utils::MOUTH_ON);
    EXPECT_FALSE(Utils::IsEvent);

    dieAndReturn();
    // The tongue must survive a death, and the way on must be open.
    frames(1, Key::Fire);
    EXPECT_EQ(hero().mouth->currentState, IsComingOutState);
    EXPECT_GT(framesUntil([&] { return heroAt().y > 190; }, 150, Key::Right), 0);
}

TEST_F(CutSceneTest, TheEvolutionEndsWellHoweverTheHeroArrives) {
    map = evolutionMap();
    for (const int size : {1, 2, 3, 4}) {
        for (const Keys trick : {Key::None, Key::Jump, Key::Down}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", key " << trick);
            play(2);
            growHero(size);
            // The key is added only for the last stretch, so that the hero enters the scene
            // jumping or flattened.
            framesUntil([&] { return heroAt().x > 1975; }, 200, Key::Right);
            ASSERT_GT(framesUntil([&] { return blocked(); }, 60, Key::Right | trick), 0);
            EXPECT_EQ(framesUntilFree(), 296);
            EXPECT_FALSE(dies(30));
            EXPECT_FALSE(hero().isSplatted);
            EXPECT_EQ(Utils::PlayerLifes, 1);
            EXPECT_EQ(hero().mouth->currentState, IsClosedState);
        }
    }
}

TEST_F(CutSceneTest, BothOutlastAPauseOrAHazardAndLeaveNothingBehindWhenCutShort) {
    for (const bool opening : {true, false}) {
        const int length = opening ? 257 : 296;
        for (const int moment : {20, 61, 120, 200, 208, 250}) {
            SCOPED_TRACE(testing::Message() << "opening " << opening << ", frame " << moment);
            opening ? startOpening() : rollIntoEvolution();
            frames(moment);
            // The hero is killed and the game paused in the middle of the scene, and neither may
            // cost or save frames. From moment 20 of the opening 237 frames must be left, give or
            // take one.
            killHero(hero());
            Utils::PauseOn = true;
            frames(40);
            driver->press("continueButton");
            ASSERT_GE(framesUntil([] { return !Utils::PauseOn; }, 60), 0);
            EXPECT_NEAR(framesUntilFree(), length - moment, 1);
            EXPECT_FALSE(dies(10));

            opening ? startOpening() : rollIntoEvolution();
            frames(moment);
            // The same scene is started again and dropped for a plain level, where the hero must
            // be free to move and no event may still be on.
            TestMap::room().save(options.map);
            driver->startLevel(PLAIN_LEVEL, options.map);
            frames(30);
            frames(30, Key::Right);
            EXPECT_FALSE(Utils::IsEvent);
            EXPECT_GT(heroAt().x, TestMap::START_X + 50);
        }
    }
}

}  // namespace
}  // namespace morvane
