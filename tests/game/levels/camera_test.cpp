/*
 * Checks where the level camera goes as the hero moves, what limits it, and how the scene is laid
 * out around it, then some rules of single levels. Most tests load a nearly empty map, pin the
 * hero at a chosen point and read the level's camera and bound fields after a known number of
 * frames. The hero's position is thus an input here, not a result of physics. Camera and bounds
 * often take many frames to arrive, so the frame counts are part of what is checked. Within one
 * load, state carries over from one hover to the next, so the order of the points matters.
 */
#include "engine/display/bitmap.h"
#include "game/sound_system.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

class Camera : public LevelTest {
protected:
    /// A map with nothing in the hero's way, large enough for any level's rules.
    void playInTheVoid(int levelNumber) {
        // Starting from a new map keeps the markers of an earlier call from piling up when a test
        // loops over levels.
        map = TestMap();
        // The box ends at 3984 + 16 = 4000, which is where the camera's right and bottom edges
        // must stop.
        map.box("DownRightCorner", {3984, 3984, 16, 16});
        // Far below the 4000 pixel map, out of reach of the points where the tests hover.
        map.box("AcidCollisionArea", {0, 100000, 640, 400});
        load(levelNumber);
    }

    // The hero is deactivated before it is placed, because the tests count on it staying at `at`,
    // even in mid-air, for the whole of `frameCount`.
    void hover(Vec2 at, int frameCount) {
        hero().setActive(false);
        putHero(at);
        frames(frameCount);
    }

    // A reference to the live rectangle: it changes with the next frame, so a test that compares
    // two moments must copy what it needs first.
    const Rect& camera() { return level().camera; }
};

TEST_F(Camera, LooksAheadOfTheHeroAndCentresOnceItRests) {
    map = TestMap::room(2400, 800);
    play();
    frames(150, Key::Right);
    // Negative while the view's centre is to the right of the hero, that is, ahead of it.
    const double behindRollingHero = heroAt().x - camera().center().x;
    EXPECT_LT(behindRollingHero, -20);

    frames(80);
    // With no key held the view still leads by about 40 after 80 frames, and centres within the
    // next 120.
    EXPECT_NEAR(camera().center().x - heroAt().x, 40, 3);
    frames(120);
    EXPECT_NEAR(camera().center().x, heroAt().x, 3);
    EXPECT_NEAR(camera().center().y, heroAt().y, 3);
}

TEST_F(Camera, TakesLimitedSteps) {
    for (const auto& [number, step] :
         {std::pair{18, Vec2{6, 10}}, {10, Vec2{6, 20}}, {15, Vec2{0, 20}}}) {
        playInTheVoid(number);
        // Thirty frames are too few to reach so distant a hero: at 6 pixels a frame the camera
        // covers 180. The next step is therefore a full one, not the shorter last one.
        hover({2000, 3000}, 30);
        const Vec2 before = camera().topLeft();
        frames(1);
        EXPECT_EQ(camera().topLeft() - before, step) << "level " << number;
    }
}

TEST_F(Camera, StaysInsideTheLevelAndItsMargins) {
    playInTheVoid(PLAIN_LEVEL);
    hover({-50, -50}, 60);
    EXPECT_EQ(camera().topLeft(), Vec2());

    level().cameraLeftMargin = 100;
    level().ceilingYPos = 50;
    // One frame is enough for jumps of 100 and 50 pixels, so margins act at once and are not
    // subject to the step limit.
    frames(1);
    EXPECT_EQ(camera().topLeft(), Vec2(100, 50));

    hover({4100, 4100}, 720);
    EXPECT_EQ(Vec2(camera().right(), camera().bottom()), Vec2(4000, 4000));

    // Between margins closer than a screen the right one wins, but not in a restore.
    level().cameraLeftMargin = 1000;
    level().cameraRightMargin = 1200;
    frames(1);
    EXPECT_EQ(camera().right(), 1200);
    killHero(hero());
    // The camera is read at one moment of the restore, so the count of 21 depends on how long the
    // death takes.
    frames(21);
    EXPECT_EQ(camera().x, 1000);
}

TEST_F(Camera, ComposesTheSceneAroundItself) {
    playInTheVoid(7);
    hover({1000, 700}, 200);
    const Vec2 at = camera().topLeft();
    const Clip& stage = *level().levelStage;
    // The world moves against the camera, which brings the camera's corner to the screen's origin.
    // The stage bitmap is a child of the world and sits at the camera's corner, so it stays fixed
    // on screen, and as child 0 it is drawn behind its siblings.
    EXPECT_EQ(Utils::world->position(), -at);
    EXPECT_EQ(level().levelStageBitmap->position(), at);
    EXPECT_EQ(Utils::world->getChildIndex(*level().levelStageBitmap), 0);
    EXPECT_EQ(stage.child("container0").position() - at, Vec2(0, -88));
    // The second container falls behind the camera by an eighth of its position, rounded down:
    // with the camera at x 680 it lies 85 to the left.
    EXPECT_EQ(at - stage.child("container1").position(),
              Vec2(std::floor(at.x / 8), std::floor(at.y / 8)));

    playInTheVoid(4);
    hover({1000, 700}, 200);
    EXPECT_EQ(camera().center().x, 320);
    EXPECT_FALSE(level().levelStage->child("container1").visible);
    // For 120 pixels of camera travel this container moves 100. The tolerance leaves room for
    // rounding to whole pixels.
    EXPECT_NEAR(level().levelStage->child("container0").y, camera().y / 1.2, 1);
}

TEST_F(Camera, EachLevelAimsItByWhereTheHeroIs) {
    struct Visit {
        Vec2 hero;
        int yOffset;
    };
    // The visits of a level run in order without a reload, and some results depend on the way
    // there. In level 3 the offset is 32 at x 2520 and 2700, turns to -48 at 2710, and is still
    // -48 back at 2540.
    const std::pair<int, std::vector<Visit>> tours[] = {
        {1, {{{300, 600}, 64}}},
        {2, {{{1000, 100}, -128}, {{1000, 210}, 0}, {{1720, 330}, 128}}},
        {3, {{{2520, 500}, 32}, {{2700, 500}, 32}, {{2710, 500}, -48}, {{2540, 500}, -48}}},
        {5, {{{500, 430}, -80}, {{1575, 430}, -80}, {{1590, 430}, 80}, {{1590, 450}, 0}}},
        {6, {{{950, 490}, 80}, {{970, 490}, 0}, {{970, 310}, -64}, {{1880, 300}, 64}}},
        {7, {{{500, 245}, 80}, {{500, 235}, -80}}},
        {9, {{{500, 870}, 128}, {{500, 860}, 0}}},
        {10, {{{300, 500}, 80}, {{280, 500}, -32}, {{280, 190}, -80}, {{330, 500}, 80}}},
        {11,
         {{{1020, 400}, -80},
          {{1030, 400}, 48},
          {{1610, 400}, -80},
          {{1930, 400}, 24},
          {{2240, 400}, -80},
          {{2710, 400}, 48}}},
        {12, {{{300, 2180}, 0}, {{300, 2170}, -40}}},
        {13, {{{500, 510}, 0}, {{500, 530}, 64}, {{1970, 530}, -88}}},
        {16, {{{530, 500}, -64}, {{740, 500}, 0}, {{1730, 410}, 64}, {{1730, 390}, -88}}},
        {17,
         {{{905, 400}, -80},
          {{920, 400}, 48},
          {{1380, 400}, -80},
          {{1770, 400}, 24},
          {{2180, 400}, -80},
          {{500, 490}, 48}}},
        {20, {{{300, 1660}, -64}, {{300, 1670}, 0}}},
    };
    for (const auto& [number, visits] : tours) {
        playInTheVoid(number);
        for (const Visit& visit : visits) {
            // The offset glides to its target, so each visit lasts long enough for it to arrive
            // before the exact comparison.
            hover(visit.hero, 85);
            EXPECT_EQ(level().cameraYOffset, visit.yOffset)
                << "level " << number << " at " << visit.hero.x << ", " << visit.hero.y;
        }
    }
}

TEST_F(Camera, SomeLevelsOpenUpAsTheHeroAdvances) {
    playInTheVoid(6);
    hover({500, 600}, 1);
    EXPECT_EQ(level().cameraRightMargin, 1208);
    // Ten frames higher up widen the margin by 80, from 1208 to 1288.
    hover({500, 200}, 10);
    EXPECT_EQ(level().cameraRightMargin, 1288);
    // Back down, it closes in by a sixteenth a frame, in whole pixels, and comes to rest.
    for (const int margin : {1283, 1278, 1273, 1268}) {
        // The result is cut to a whole pixel: 1288 - 80 / 16 = 1283, then 1283 - 75 / 16 = 1278.3
        // gives 1278.
        hover({500, 600}, 1);
        EXPECT_EQ(level().cameraRightMargin, margin);
    }
    hover({500, 600}, 100);
    EXPECT_EQ(level().cameraRightMargin, 1208);

    // In level 5 the hidden room opens the left margin by an eighth a frame, at least 8.
    playInTheVoid(5);
    for (const int margin : {112, 98, 85, 74, 64, 56, 48}) {
        hover({150, 300}, 1);
        EXPECT_EQ(level().cameraLeftMargin, margin);
    }
    // Seven frames in the room must leave a single entry, as the whole list is compared.
    EXPECT_EQ(driver->games.unlocked, std::vector<std::string>{"secret_place"});

    playInTheVoid(11);
    hover({2690, 400}, 1);
    EXPECT_EQ(level().floorYPos, 464);
    hover({2710, 400}, 1);
    // The floor is read back at x 500, after the trip past 2710. It has its new value after single
    // frames, without a glide.
    hover({500, 400}, 1);
    EXPECT_EQ(level().floorYPos, 736);

    playInTheVoid(14);
    hover({1410, 360}, 1);
    // Packing both bounds into a vector compares them in one go; both are in place after a single
    // frame.
    EXPECT_EQ(Vec2(level().cameraLeftMargin, level().floorYPos), Vec2(768, 720));
    hover({1270, 370}, 1);
    EXPECT_EQ(Vec2(level().cameraLeftMargin, level().floorYPos), Vec2(0, 880));
}

TEST_F(Camera, BoundsGlideInWholePixels) {
    const struct {
        int level;
        // A pointer to member lets one loop drive three different fields of the level.
        int Level::*bound;
        int from;
        Vec2 hero;
        std::vector<int> glide;
    } cases[] = {
        {6, &Level::cameraRightMargin, 3200, {500, 600}, {3075, 2958, 2848, 2745, 2648, 2558}},
        {5,
         &Level::cameraLeftMargin,
         128,
         {170, 300},
         {112, 98, 85, 74, 64, 56, 48, 40, 32, 24, 16, 8, 0, 0}},
        {16,
         &Level::cameraYOffset,
         64,
         {300, 500},
         {51, 40, 32, 25, 20, 16, 12, 9, 7, 5, 4, 3, 2, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        playInTheVoid(c.level);
        // Overwriting the bound after the load starts the glide from a known value, whatever the
        // level set. The offset case then loses a fifth a frame: 64 - 12.8 = 51.2 gives 51. The
        // closing pair of zeros shows that it stops there.
        level().*c.bound = c.from;
        std::vector<int> glide;
        for (std::size_t frame = 0; frame < c.glide.size(); ++frame) {
            hover(c.hero, 1);
            glide.push_back(level().*c.bound);
        }
        EXPECT_EQ(glide, c.glide) << "level " << c.level;
    }
}

TEST_F(Camera, LevelTwoKeepsToItsLastHallOnceItsCheckpointIsTouched) {
    map = TestMap().box("DownRightCorner", {2984, 624, 16, 16}).point("CheckpointTile", 2400, 560);
    load(2);
    hover({2300, 550}, 400);
    EXPECT_EQ(level().cameraYOffset, 128);
    hover({2420, 550}, 2);
    // Without the checkpoint the view would follow the hero back to x 1000; now it has to stay at
    // 1552.
    hover({1000, 550}, 300);
    EXPECT_EQ(level().cameraYOffset, 240);
    EXPECT_EQ(camera().x, 1552);
}

using LevelDefinitions = Camera;

TEST_F(LevelDefinitions, GiveEachLevelItsMusicKindAndTongue) {
    const std::pair<std::string, std::vector<int>> levelsByMusic[] = {
        {"stage1", {1, 2, 3, 9, 10, 11, 16, 17, 21}},
        {"stage2", {4, 8, 12, 15, 20}},
        {"stage3", {5, 6, 7, 13, 14, 18, 19}},
        {"halloween", {100, 101, 102, 103}},
    };
    for (const auto& [music, numbers] : levelsByMusic) {
        for (const int number : numbers) {
            SCOPED_TRACE(number);
            playInTheVoid(number);
            const bool tongue = number >= 3 && number <= 20;  // there is no 21: it plays level 1
            EXPECT_EQ(SoundSystem::LastMusicName, music);
            EXPECT_EQ(level().sewerRoutine != nullptr, music == "stage2");
            EXPECT_EQ(Utils::MOUTH_ON, tongue);
            // The flag and the state of the hero's mouth must agree: both on for levels 3 to 20,
            // both off for the rest.
            EXPECT_EQ(hero().mouth->currentState != AnimationManager::IsNonExistingState, tongue);
        }
    }
}

TEST_F(LevelDefinitions, LevelFiveRewardsFindingItsHiddenRoomOnce) {
    playInTheVoid(5);
    // At x 200 the hero is still outside the hidden room, so the left margin stays at 128; at 170,
    // further down, it is inside.
    hover({200, 300}, 60);
    EXPECT_EQ(camera().x, 128);
    // A dead hero is parked above the left edge, which must not count.
    killHero(hero());
    frames(15);
    EXPECT_TRUE(driver->games.unlocked.empty());

    // The restore has to finish first, so that the next hover places a living hero.
    framesUntil([&] { return !hero().dead; }, 60);
    hover({170, 300}, 60);
    EXPECT_EQ(camera().x, 0);
    EXPECT_EQ(driver->games.unlocked.size(), 1u);
}

TEST_F(LevelDefinitions, LevelTwentyIsWonByLeavingThroughTheTopAlive) {
    playInTheVoid(20);
    // The limit lies between 31 and 33 pixels above the top. The death in between must not count
    // as leaving.
    hover({300, -31}, 5);
    dieAndReturn();
    EXPECT_FALSE(level().LEVEL_WON_FLAG);
    hover({300, -33}, 1);
    EXPECT_TRUE(level().LEVEL_WON_FLAG);
}

}  // namespace
}  // namespace morvane
