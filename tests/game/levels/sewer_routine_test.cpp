/*
 * Checks the acid that rises after the hero in a sewer level: when it starts, how fast it climbs,
 * where a restore puts it and what it does to the picture and to bubbles. The tests steer it by
 * writing its height through surface(), since y grows downwards and a smaller value means higher
 * acid. Each adds its own pieces to the shared shaft before starting the level, because the map is
 * read at that moment.
 */
#include "engine/assets/asset_error.h"
#include "engine/assets/library.h"
#include "game/entities/particles/particles_manager.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

class SewerTest : public LevelTest {
protected:
    static constexpr int SEWER_LEVEL = 4;
    static constexpr double ACID_Y = 1700;
    static constexpr double START_FLOOR = 1600;
    static constexpr double LEDGE = 800;

    SewerTest() {
        map = TestMap();
        map.theme = "sewer";
        map.box("DownRightCorner", {624, 1984, 16, 16}).start({320, START_FLOOR - 16});
        map.solid({0, START_FLOOR, 640, 32}).solid({200, LEDGE, 240, 32});
    }

    void playOverAcid() {
        map.box("AcidCollisionArea", {0, ACID_Y, 640, 400});
        play(SEWER_LEVEL);
    }

    // Returned by reference, so that a test can move the acid as well as read it. It needs a
    // running level.
    double& surface() { return level().collisionsManager->getAcidCollision()->yPos; }

    /// Rests the hero on a floor and lets the camera arrive, with the acid kept far away.
    void standOn(double floor) {
        // The acid would climb during these 200 frames and reach the hero, so it is put back
        // before each one.
        putHero({320, floor - 16});
        for (int frame = 0; frame < 200; ++frame) {
            surface() = ACID_Y;
            frames(1);
        }
    }

    // Puts the acid the given gap below the hero and returns how far it climbs in one frame,
    // positive for upwards.
    double riseFrom(double gap) {
        const double from = surface() = heroAt().y + gap;
        frames(1);
        return from - surface();
    }
};

TEST_F(SewerTest, TheAcidWaitsForTheSlimeToClimbThenDrownsOneThatLingers) {
    playOverAcid();
    frames(1, Key::Jump);
    frames(100);
    EXPECT_EQ(surface(), ACID_Y);

    frames(20, Key::Jump);
    EXPECT_LT(surface(), ACID_Y);
    EXPECT_EQ(level().levelStage->child("acidLight").y, surface() - 80);
    ASSERT_TRUE(dies(200));
    const double atDeath = surface();
    // Fifteen frames end before a restore begins, so nothing but the acid itself could move it
    // here.
    frames(15);
    EXPECT_EQ(surface(), atDeath);
}

TEST_F(SewerTest, ItComesFasterFromFurtherBehindExceptAtTheTopAndStopsAtTheExit) {
    map.solid({200, 64, 240, 32});
    playOverAcid();
    standOn(LEDGE);
    // Each pair of gaps lies half a pixel to either side of a limit: 480, 240, 144 and 32.
    const std::pair<double, double> paces[] = {{480.5, 16}, {479.5, 8}, {240.5, 8}, {239.5, 4},
                                               {144.5, 4},  {143.5, 1}, {32.5, 1},  {31.5, 0.5}};
    for (const auto& [gap, speed] : paces) {
        EXPECT_NEAR(riseFrom(gap), speed, 1e-6) << gap;
    }

    standOn(64);
    // A gap of 600 would bring a pace of 16 lower down, but near the top it is held to 1.
    EXPECT_NEAR(riseFrom(600), 1, 1e-6);
    level().LEVEL_ALREADY_WON = true;
    EXPECT_EQ(riseFrom(600), 0);
}

TEST_F(SewerTest, TheAcidSpansAScreenWiderThanTheMap) {
    options.width = 3840;
    options.height = 1080;
    playOverAcid();
    frames(1);
    ASSERT_LT(level().camera.x, 0);
    const Rect picture =
        level().collisionsManager->getAcidCollision()->levelCollisionSprite->bounds();
    EXPECT_LE(picture.x, level().camera.x);
    EXPECT_GE(picture.right(), level().camera.right());
}

TEST_F(SewerTest, ARestoreDrainsTheAcidToBelowTheCheckpoint) {
    playOverAcid();
    standOn(LEDGE);
    ASSERT_TRUE(dies(600));
    ASSERT_GE(framesUntil([&] { return !hero().dead; }, 300), 0);
    // The acid had climbed to the ledge at 800, far above the first checkpoint near 1600. Left
    // there, it would drown the hero again at once.
    const double clearance = surface() - level().collisionsManager->currentCheckpoint->yPos;
    EXPECT_GE(clearance, 79);
    EXPECT_LT(clearance, 90);
    EXPECT_FALSE(dies(30));
}

TEST_F(SewerTest, ADeathFarBelowTheCheckpointLeavesTheAcidWhereItWas) {
    map.point("CheckpointTile", 296, LEDGE - 16);
    playOverAcid();
    standOn(LEDGE);
    standOn(START_FLOOR);
    const double atDeath = surface();
    dieAndReturn();
    // Placing it just below the ledge's checkpoint would lift it by some 800 px. The 16 px allow
    // for its ordinary climb around the death.
    EXPECT_NEAR(surface(), atDeath, 16);
}

TEST_F(SewerTest, FizzRisesToWhereTheAcidIsNowAndDoesNotFade) {
    playOverAcid();
    for (const double now : {ACID_Y + 60, ACID_Y - 60}) {
        const ClipPtr bubble = makeClip("FizzleParticle");
        level().particlesManager->pushParticle(
            bubble, {.position = {320, ACID_Y + 120}, .friction = 0.95, .foo = ACID_Y + 8});
        // The bubble was given a goal that fits the old surface, so it ends in the right place
        // only if it follows the acid's present height.
        surface() = now;
        ASSERT_GT(framesUntil([&] { return !bubble->parent(); }, 200), 0);
        EXPECT_NEAR(bubble->y, now + 16 + 2, 2) << "last seen within a step of its end";
        EXPECT_EQ(bubble->alpha, 1);
    }
}

TEST_F(SewerTest, ASewerWithoutAcidIsRefused) {
    EXPECT_THROW(load(SEWER_LEVEL), AssetError);
}

}  // namespace
}  // namespace morvane
