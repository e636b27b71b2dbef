// The two cut-scenes and the rising acid, played on the levels' own maps.
#include <gmock/gmock.h>

#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/interfaces/hud.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/collisions/level_collision.h"
#include "game/levels/collisions/tutorial.h"
#include "game/levels/level.h"
#include "game/utils.h"
#include "headless/run_report.h"
#include "support/find_markers.h"

namespace morvane {
namespace {

using enum AnimationManager::State;

// Updates of the level from its start until the slime is no longer held, the last one included.
constexpr int OPENING_FRAMES = 257;
constexpr int EVOLUTION_FRAMES = 296;
constexpr Vec2 CHIMNEY_MOUTH{480, 80};  // of level 1's map
constexpr double SHAFT_FLOOR = 704;     // beneath level 1's dome

// The tests take this state as the sign that a scene is still running.
bool blocked(Driver& driver) {
    return driver.hero().currentState == IsBlockedState;
}

std::vector<Clip*> sprites(std::string_view symbol) {
    return findMarkers(*Utils::world, symbol);
}

int count(const std::vector<std::string>& sounds, std::string_view name) {
    return static_cast<int>(std::ranges::count(sounds, name));
}

/// Plays level 2's recorded run up to the frame in which the evolution starts, and returns it.
int rollIntoEvolution(Driver& driver, const std::vector<Keys>& recording) {
    // The frame returned has already been played, so callers go on with the keys of the one after
    // it. If the recording runs out first they get -1, and they refuse 0 as well, which would mean
    // a slime held from the very first frame.
    for (std::size_t frame = 0; frame < recording.size(); ++frame) {
        driver.frames(1, recording[frame]);
        if (blocked(driver)) {
            return static_cast<int>(frame);
        }
    }
    return -1;
}

TEST(LevelOne, OpensWithADropFromTheChimneyAndTheSlimeFallingPastTheCrowsThroughTheDome) {
    Driver driver({.level = 1});
    Level& level = driver.level();
    const Clip& glass = *sprites("DomeGlassSprite").at(0);
    std::vector<Clip*> roofCrows = sprites("CrowSprite");
    // Crows elsewhere on the map are dropped; those at the height of the glass are the ones that
    // must flee.
    std::erase_if(roofCrows, [&](const Clip* crow) { return crow->y != glass.y; });
    ASSERT_THAT(roofCrows, testing::SizeIs(2));

    // Held throughout the scene, to show that no key moves the slime or shortens the opening.
    const Keys mashed = Key::Right | Key::Left | Key::Jump | Key::Fire | Key::Down;
    std::vector<std::string> sounds;
    std::vector<double> cameraXs;
    int dropFrame = 0;
    int breakFrame = 0;
    int landingFrame = 0;
    double heroYWhenCrowsFled = 0;
    // As the dome saw it: after the step of the frame before, and of the one before that.
    double heroY = driver.hero().getMidPosition().y;
    double heroYBefore = heroY;
    // Ten frames more than expected let a scene that is too long show up in the count of camera
    // positions, and still end the loop.
    for (int frame = 1; blocked(driver) && frame <= OPENING_FRAMES + 10; ++frame) {
        // In frame 10, heroY becomes the height after frame 9 and heroYBefore the one after frame
        // 8.
        heroYBefore = std::exchange(heroY, driver.hero().getMidPosition().y);
        driver.frames(1, mashed);
        const Vec2 hero = driver.hero().getMidPosition();
        std::ranges::move(driver.takeSounds(), std::back_inserter(sounds));
        cameraXs.push_back(level.camera.x);
        // Reads as "if the slime is held, the bars are on"; the frame that frees it may have them
        // on or off.
        EXPECT_TRUE(level.hud->CUTSCENE_ON || !blocked(driver)) << frame;
        EXPECT_FALSE(driver.hero().dead) << frame;

        // Frames count from 1, so 0 can stand for "not seen yet" here and in the two other frame
        // variables.
        if (const auto drops = sprites("SmallSlimeParticleSprite"); !drops.empty() && !dropFrame) {
            dropFrame = frame;
            EXPECT_EQ(drops[0]->x, CHIMNEY_MOUTH.x) << "it leaves the chimney's mouth";
            EXPECT_NEAR(drops[0]->y, CHIMNEY_MOUTH.y, 1);
            EXPECT_TRUE(level.camera.contains(drops[0]->position()));
        }
        if (frame <= 166) {
            EXPECT_NEAR(hero.y, -176, 1) << "the hero waits out of sight, " << frame;
        }
        if (heroYWhenCrowsFled == 0 &&
            std::ranges::all_of(roofCrows, [](Clip* crow) { return crow->currentFrame() == 2; })) {
            heroYWhenCrowsFled = hero.y;
            for (const Clip* crow : roofCrows) {
                EXPECT_TRUE(level.camera.contains(crow->position()));
            }
        }
        if (glass.currentFrame() == 2 && !breakFrame) {
            breakFrame = frame;
            EXPECT_LE(heroYBefore, glass.y);
            EXPECT_GT(heroY, glass.y) << "it breaks as the hero drops past its top";
            EXPECT_GT(hero.x, glass.x);
            EXPECT_LT(hero.x, glass.x + glass.width());
        }
        // The floor is at 704, so the slime counts as landed once its lower edge is past 700.
        if (driver.hero().aabb.bottom() > SHAFT_FLOOR - 4 && !landingFrame) {
            landingFrame = frame;
        }
    }

    EXPECT_EQ(dropFrame, 60);
    // One position was noted per frame, so this is the length of the scene. It has to stop the
    // test on failure, since the next lines index into the list.
    ASSERT_THAT(cameraXs, testing::SizeIs(OPENING_FRAMES));
    // Index i holds frame i + 1. The camera rests at 224 for 91 frames, then moves 3 a frame: 221
    // in frame 92 and 224 - 74 * 3 = 2 in frame 165. A full step more would give -1, but it stops
    // at 0.
    EXPECT_THAT(std::vector(cameraXs.begin(), cameraXs.begin() + 91), testing::Each(224));
    EXPECT_EQ(cameraXs[91], 221);
    EXPECT_EQ(cameraXs[164], 2);
    EXPECT_THAT(std::vector(cameraXs.begin() + 165, cameraXs.end()), testing::Each(0));
    EXPECT_LT(heroYWhenCrowsFled, glass.y - 100) << "the crows flee the falling slime";
    EXPECT_GT(breakFrame, 166);
    EXPECT_EQ(count(sounds, "explosion"), 1);

    // The player gets the slime on the floor of the shaft, on screen, with the bars gone.
    EXPECT_GT(landingFrame, breakFrame);
    // The landing comes before the keys are given back, so the player never steers the fall.
    EXPECT_LT(landingFrame, OPENING_FRAMES);
    EXPECT_NEAR(driver.hero().aabb.bottom(), SHAFT_FLOOR, 4);
    EXPECT_TRUE(level.camera.contains(driver.hero().getMidPosition()));
    EXPECT_FALSE(level.CENTER_CAMERA);
    // A frame without keys separates the mashed ones from the press that is meant to work.
    driver.frames(1);
    driver.frames(30, Key::Right);
    EXPECT_GT(driver.hero().getMidPosition().x, 200) << "the keys work now";
    EXPECT_FALSE(driver.hero().dead);
    EXPECT_FALSE(level.hud->CUTSCENE_ON);
}

TEST(LevelTwo, EvolvesTheSlimeBeforeTheWallAndLeavesItATongueANewSignAndTheWayDown) {
    Driver driver({.level = 2});
    Utils::SetRate();
    const std::vector<Keys> recording = recordingOf(2);
    Level& level = driver.level();
    TutorialCollision* sign = nullptr;
    for (TutorialCollision* each : level.collisionsManager->all<TutorialCollision>()) {
        // Takes the sign between x 2016 and 2144 in the upper part of the map, whose text has to
        // change with the evolution.
        if (std::abs(each->xPos - 2080) < 64 && each->yPos < 160) {
            sign = each;
        }
    }
    ASSERT_TRUE(sign);

    const int start = rollIntoEvolution(driver, recording);
    ASSERT_GT(start, 0);
    // Throws away the sounds of the run-up, so that the lists below hold those of the scene alone.
    driver.takeSounds();
    EXPECT_GT(driver.hero().getMidPosition().x, 2008);
    EXPECT_EQ(driver.hero().mouth->currentState, IsNonExistingState);
    EXPECT_EQ(sign->textHandler().currentFrame(), 5);
    EXPECT_FALSE(Utils::MOUTH_ON);
    EXPECT_TRUE(Utils::IsEvent);

    std::vector<int> gulps;
    std::vector<int> flashes;
    int length = 0;
    // Frame start is already played. The first pass is therefore length 1, and the gulps and
    // flashes are numbered from there.
    for (int frame = start + 1; blocked(driver) && frame < start + 400; ++frame) {
        driver.frames(1, recording.at(frame));
        ++length;
        const std::vector<std::string> sounds = driver.takeSounds();
        if (count(sounds, "digest") > 0) {
            gulps.push_back(length);
        }
        if (count(sounds, "checkpoint") > 0) {
            flashes.push_back(length);
        }
        EXPECT_LT(driver.hero().aabb.right(), 2048 + 1) << "the wall holds it, " << length;
        EXPECT_FALSE(driver.hero().dead);
    }
    EXPECT_EQ(length, EVOLUTION_FRAMES);
    // The gaps shrink from 30 by 5 each time, 30, 25, 20, 15, 10, and then stay at 5. The flash
    // falls together with the last gulp, at 206.
    EXPECT_EQ(gulps,
              (std::vector{66, 96, 121, 141, 156, 166, 171, 176, 181, 186, 191, 196, 201, 206}));
    EXPECT_EQ(flashes, std::vector{206});

    EXPECT_EQ(driver.hero().mouth->currentState, IsClosedState);
    EXPECT_EQ(sign->textHandler().currentFrame(), 6);
    EXPECT_TRUE(Utils::MOUTH_ON);
    EXPECT_FALSE(Utils::IsEvent);
    EXPECT_FALSE(level.hud->CUTSCENE_ON);
    // Rolling on, the slime passes where the wall stood, and drops to the hall.
    const int end = start + length;
    int frame = end;
    while (driver.hero().getMidPosition().y < 500 && frame < end + 150) {
        // end is the last frame played, so the index goes up before it is used; otherwise one
        // frame of keys would be played twice and the rest of the run would lag behind the
        // recording.
        driver.frames(1, recording.at(++frame));
    }
    EXPECT_GT(driver.hero().getMidPosition().y, 500);
    EXPECT_GT(driver.hero().getMidPosition().x, 2112);
}

constexpr int PANEL_SLIDE = 20;  // frames, and some to spare

/// One update of the level, a hazard's blow while the slime is held, then a pause whose panel
/// comes all the way in and goes again, during which the level stands still.
void updateThenPause(Driver& driver, Keys held) {
    // Exactly one update comes before each pause, which lets callers compare their count with that
    // of a run without pauses.
    driver.frames(1, held);
    // The blow must have no effect; callers check after each round that the slime is alive. After
    // the update that frees the slime there is no blow, as it would be a real one.
    if (blocked(driver)) {
        killHero(driver.hero());
    }
    driver.pressKey(KEY_BACK);
    driver.frames(PANEL_SLIDE, held);
    EXPECT_TRUE(Utils::PauseOn);
    driver.press("continueButton");
    // A negative result means that the panel was still there after 40 frames.
    ASSERT_GE(driver.framesUntil([] { return !Utils::PauseOn; }, 2 * PANEL_SLIDE, held), 0);
}

/// Where the slime is when the opening lets it go, after how many updates of the level.
std::pair<Vec2, int> playTheOpening(bool pausingEveryFrame) {
    Driver driver({.level = 1});
    int updates = 0;
    // A scene that is too long ends the loop at 258 updates, which the caller tells apart from the
    // right 257.
    while (blocked(driver) && updates <= OPENING_FRAMES) {
        ++updates;
        if (pausingEveryFrame) {
            updateThenPause(driver, Key::Right | Key::Jump);
        } else {
            driver.frames(1, Key::Right | Key::Jump);
        }
        EXPECT_FALSE(driver.hero().dead) << updates;
    }
    return {driver.hero().getMidPosition(), updates};
}

TEST(LevelOne, TheOpeningStopsForAPauseAtEveryMomentAndTakesNoHarm) {
    const auto [landing, updates] = playTheOpening(false);
    const auto [landingWhenPaused, updatesWhenPaused] = playTheOpening(true);
    EXPECT_EQ(updates, OPENING_FRAMES);
    EXPECT_EQ(updatesWhenPaused, OPENING_FRAMES);
    // The two landings may differ by half a pixel at most, though one run was paused 257 times.
    EXPECT_NEAR(distance(landingWhenPaused, landing), 0, 0.5);
}

TEST(LevelTwo, TheEvolutionStopsForAPauseAtEveryMomentAndTakesNoHarm) {
    Driver driver({.level = 2});
    Utils::SetRate();
    const std::vector<Keys> recording = recordingOf(2);
    const int start = rollIntoEvolution(driver, recording);
    ASSERT_GT(start, 0);
    driver.takeSounds();
    std::vector<int> gulps;
    int updates = 0;
    while (blocked(driver) && updates < 400) {
        ++updates;
        // The first round plays start + 1, as in the run without pauses. The macro is needed
        // because a failed ASSERT leaves only the helper, not this loop.
        ASSERT_NO_FATAL_FAILURE(updateThenPause(driver, recording.at(start + updates)));
        // Taken after the pause, so a gulp sounded during it would count as well and upset the
        // list below.
        if (count(driver.takeSounds(), "digest") > 0) {
            gulps.push_back(updates);
        }
        EXPECT_FALSE(driver.hero().dead) << updates;
    }
    EXPECT_EQ(updates, EVOLUTION_FRAMES);
    EXPECT_EQ(gulps,
              (std::vector{66, 96, 121, 141, 156, 166, 171, 176, 181, 186, 191, 196, 201, 206}));
    EXPECT_EQ(driver.hero().mouth->currentState, IsClosedState);
    EXPECT_FALSE(Utils::IsEvent);
    EXPECT_FALSE(driver.level().hud->CUTSCENE_ON);
}

/// Plays the level again from its pause panel, and waits until the new one is under way.
void repeatFromThePause(Driver& driver) {
    bool switched = false;
    // Subscribed before any key is pressed, so the switch cannot be missed. The callback refers to
    // a local variable; the listener is declared after it and so is destroyed first.
    const Subscription listener =
        driver.game().switching.subscribe([&](Screen) { switched = true; });
    driver.pressKey(KEY_BACK);
    driver.frames(PANEL_SLIDE);
    driver.press("repeatLevelButton");
    // Until the switch the driver still plays the old level, and checks made too early would look
    // at that one.
    ASSERT_GE(driver.framesUntil([&] { return switched; }, 120), 0);
    driver.frames(1);
}

TEST(LevelOne, LeftAtAnyMomentTheOpeningPlaysAfreshOnTheNextTry) {
    // Tries 16 moments, 1, 17, 33 and so on up to 241, from the resting camera through its move to
    // the fall.
    for (int moment = 1; moment < OPENING_FRAMES; moment += 16) {
        SCOPED_TRACE(moment);
        Driver driver({.level = 1});
        driver.frames(moment, Key::Right);
        ASSERT_NO_FATAL_FAILURE(repeatFromThePause(driver));
        // Fetched after the restart, as a reference taken before it would mean the level that was
        // left.
        const Level& level = driver.level();
        EXPECT_TRUE(blocked(driver));
        EXPECT_EQ(level.camera.x, 224);
        EXPECT_FALSE(level.CENTER_CAMERA);
        EXPECT_EQ(sprites("DomeGlassSprite").at(0)->currentFrame(), 1);
        EXPECT_THAT(sprites("CrowSprite"),
                    testing::Each(testing::Property(&Clip::currentFrame, 1)));
        const int rest = driver.framesUntil([&] { return !blocked(driver); }, 400);
        // The helper has already played a frame of the new level, so 256 of the 257 remain, give
        // or take one.
        EXPECT_NEAR(rest, OPENING_FRAMES - 1, 1);
        EXPECT_NEAR(driver.hero().aabb.bottom(), SHAFT_FLOOR, 4);
    }
}

TEST(LevelTwo, LeftDuringTheEvolutionItKeepsNoTongueAndNoWallForTheNextTry) {
    const std::vector<Keys> recording = recordingOf(2);
    // The physics bodies of a level that was never left, counted after two frames. The block ends
    // that driver before the next one starts.
    std::size_t freshBodies = 0;
    {
        Driver driver({.level = 2});
        driver.frames(2);
        freshBodies = Utils::m_world->bodies().size();
    }
    // Spread over the scene: 207 is just after the flash at 206, and 295 is the last update in
    // which the slime is still held.
    for (const int moment : {1, 33, 120, 207, 240, 295}) {
        SCOPED_TRACE(moment);
        Driver driver({.level = 2});
        Utils::SetRate();
        const int start = rollIntoEvolution(driver, recording);
        ASSERT_GT(start, 0);
        driver.frames(moment, Key::Right);
        ASSERT_TRUE(blocked(driver));
        ASSERT_NO_FATAL_FAILURE(repeatFromThePause(driver));
        // The second frame of the new level, to match the two after which freshBodies was counted.
        driver.frames(1);
        EXPECT_FALSE(Utils::IsEvent);
        EXPECT_FALSE(Utils::MOUTH_ON);
        EXPECT_EQ(driver.hero().mouth->currentState, IsNonExistingState);
        EXPECT_FALSE(blocked(driver));
        EXPECT_FALSE(driver.level().hud->CUTSCENE_ON);
        // One body more than in a fresh level would mean that something of the scene, such as its
        // wall, was left behind.
        EXPECT_EQ(Utils::m_world->bodies().size(), freshBodies);
    }
}

/// Level 4's recorded climb, cut short by a death.
class SewerClimb : public testing::TestWithParam<int> {
protected:
    static constexpr int LEVEL = 4;

    // y grows downwards, so the acid rises when this number falls, and a greater value lies
    // deeper.
    double surface() { return driver.level().collisionsManager->getAcidCollision()->yPos; }
    double checkpointY() { return driver.level().collisionsManager->currentCheckpoint->yPos; }

    // Plays the recording from its first frame, so it fits only a driver that has not moved yet.
    // Callers need ASSERT_NO_FATAL_FAILURE to stop when the slime dies on the way.
    void climbFor(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            driver.frames(1, recording.at(frame));
        }
        ASSERT_FALSE(driver.hero().dead);
    }

    /// From the frame of a death to the slime's return: where the acid lay just before it.
    double watchTheRestore() {
        const double atDeath = surface();
        int deadFrames = 0;
        // The first phase lasts from the death until the level asks for the restore, and the acid
        // must stand still in it. The keys held meanwhile must not bring the slime back.
        while (!driver.level().RESTORE_CHECKPOINT_FLAG && deadFrames < 60) {
            const double before = surface();
            driver.frames(1, Key::Right | Key::Jump);
            ++deadFrames;
            EXPECT_TRUE(driver.hero().dead);
            EXPECT_EQ(before, atDeath) << "it waits, " << deadFrames;
        }
        EXPECT_EQ(deadFrames, 21) << "the restore begins";
        // It rises again in the frame of the return, so look at it in the frame before.
        double beforeReturn = surface();
        // Overwritten before every frame, so when the loop ends it holds the height before the
        // frame in which the slime returned.
        for (int frame = 0; driver.hero().dead && frame < 300; ++frame) {
            beforeReturn = surface();
            driver.frames(1);
        }
        EXPECT_FALSE(driver.hero().dead);
        return beforeReturn;
    }

    Driver driver{{.level = LEVEL}};
    const std::vector<Keys> recording = recordingOf(LEVEL);
};

TEST_F(SewerClimb, TheAcidChasesTheSlimeUpTheShaft) {
    const double bottom = surface();
    double lastSurface = bottom;
    int rising = 0;
    double widestGap = 0;
    for (std::size_t frame = 0; frame < recording.size() && !driver.level().LEVEL_WON_FLAG;
         ++frame) {
        driver.frames(1, recording[frame]);
        ASSERT_FALSE(driver.hero().dead) << frame;
        EXPECT_LE(surface(), lastSurface) << "it never sinks while the slime climbs, " << frame;
        // Counts the frames in which the acid moved up. Over a recording of 1200 frames, more than
        // 900 are needed.
        rising += surface() < lastSurface ? 1 : 0;
        lastSurface = surface();
        // The first 300 frames are left out of the gap. It is positive while the acid lies below
        // the slime.
        if (frame > 300) {
            widestGap = std::max(widestGap, surface() - driver.hero().getMidPosition().y);
        }
    }
    ASSERT_TRUE(driver.level().LEVEL_WON_FLAG);
    EXPECT_GT(rising, static_cast<int>(recording.size()) * 3 / 4);
    EXPECT_LT(surface(), bottom - 1000) << "it has followed the slime most of the way up";
    EXPECT_LT(widestGap, 480) << "once far behind, it catches up quickly";
}

TEST_P(SewerClimb, TheAcidWaitsForTheDeadSlimeAndLiesBelowTheCheckpointOnItsReturn) {
    ASSERT_NO_FATAL_FAILURE(climbFor(GetParam()));
    // The slime must die at most 64 below the checkpoint, or above it; a deeper death is the case
    // of the next test.
    ASSERT_LE(driver.hero().getMidPosition().y, checkpointY() + 64);
    killHero(driver.hero());
    // Greater y is deeper: with a checkpoint at 1000 the acid has to lie at 1080 or below.
    EXPECT_GE(watchTheRestore(), checkpointY() + 80);
    // Negative means that the slime did not die within 60 frames, even with no key pressed.
    EXPECT_LT(driver.framesUntil([&] { return driver.hero().dead; }, 60), 0)
        << "the slime comes back with time to climb";
}

TEST_F(SewerClimb, ADeathFarBelowTheCheckpointLeavesTheAcidWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(climbFor(300));
    // Off the ledge to the left, down into the acid.
    ASSERT_GE(driver.framesUntil([&] { return driver.hero().dead; }, 120, Key::Left), 0);
    // Makes sure that the fall really ended more than 64 below the checkpoint, or the test would
    // be about the other case.
    ASSERT_GT(driver.hero().heroDeadAtY, checkpointY() + 64);
    const double atDeath = surface();
    // Exactly equal: neither the death nor the restore may move the acid here.
    EXPECT_EQ(watchTheRestore(), atDeath);
}

// The values are the numbers of recorded frames played before the death. They reach only the
// TEST_P above; the TEST_F tests run once and cannot use GetParam().
INSTANTIATE_TEST_SUITE_P(, SewerClimb, testing::Values(40, 150, 210, 300, 470, 670, 780, 1000),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace morvane
