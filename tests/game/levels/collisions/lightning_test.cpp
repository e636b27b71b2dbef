/*
 * Tests the lightning effect alone and then the bolts that strike inside a level, with timings
 * checked to the frame. The timing tests start from loadBolt, which leaves the level at the moment
 * a charge begins, so their frame counts run from there. A bolt goes through a wait, a charge, a
 * lit spell and a rest, and it begins again with the wait when its group comes back into view.
 */
#include "game/fx/lightning.h"

#include <set>

#include "engine/math/random.h"
#include "game/levels/collisions/lightning_bolts.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

TEST(LightningEffect, SwingsBetweenPinnedEndsAndFlickers) {
    // The seed makes the random swing repeatable, as the bounds below are held against the widest
    // swing of 200 frames.
    seedRandom(1);
    const auto bolt = std::make_shared<Lightning>(0xFFFFFF, 4);
    // Two steps are the least, so asking for 1 gives 2. Ten steps make a line of 11 points, whose
    // middle is index 5.
    bolt->setSteps(1);
    EXPECT_EQ(bolt->steps(), 2);
    bolt->setSteps(10);
    bolt->speed = 3;

    // It runs 400 px down from (50, 200), here shifted to x 60.
    double middleSwing = 0;
    double endSwing = 0;
    std::set<Color> colors;
    for (int frame = 0; frame < 200; ++frame) {
        bolt->update({10, 0});
        const Graphics::Path& line = bolt->holder->graphics.paths().at(0);
        ASSERT_EQ(line.segments.size(), 11u);
        EXPECT_EQ(line.segments.front().to.y, 200);
        EXPECT_EQ(line.segments.back().to.y, 600);
        middleSwing = std::max(middleSwing, std::abs(line.segments[5].to.x - 60));
        endSwing = std::max({endSwing, std::abs(line.segments.front().to.x - 60),
                             std::abs(line.segments.back().to.x - 60)});
        colors.insert(line.line->color);
    }
    EXPECT_GT(middleSwing, 50);
    EXPECT_LT(middleSwing, 156);
    EXPECT_LT(endSwing, middleSwing / 3);
    EXPECT_EQ(colors, (std::set<Color>{0x00FFFF, 0xFFFFFF}));
}

class Bolts : public LevelTest {
protected:
    // The same 10 and 20 stand in the marker names in loadBolt, so change them together.
    static constexpr int WAIT = 10;
    static constexpr int REST = 20;
    static constexpr Vec2 IN_THE_STRIP{224, FLOOR - 16};

    void loadBolt(bool horizontal = false) {
        map = TestMap::room(2000);
        map.box("LightningGroup", {160, 280, 128, 120});
        if (horizontal) {
            map.point("LightningHorTopSprite", 160, FLOOR - 40, "bolt_0_10_20_4");
        } else {
            map.point("LightningTopSprite", 200, FLOOR - 112, "bolt_0_10_20_4");
        }
        load();
        // The group starts in the first update that finds the camera on it.
        frames(1);
        // The bar leaves its first frame when the charge starts, which is frame 0 for the counts
        // in the tests.
        const Clip& bar = sprites(horizontal ? "LightningHorSprite" : "LightningSprite")
                              .at(0)
                              ->child("positivePole.leftBar");
        ASSERT_GT(framesUntil([&] { return bar.currentFrame() > 1; }, WAIT + 2), 0);
    }

    bool lit() { return hazards<LightningGroupCollision>()[0]->lightningCollisions[0]->LIGHT_ON; }
    int framesUntilLit(bool on) {
        return framesUntil([&] { return lit() == on; }, 300);
    }
};

TEST_F(Bolts, ChargeBurnAndRestInTime) {
    loadBolt();
    EXPECT_EQ(framesUntilLit(true), 28);
    EXPECT_EQ(framesUntilLit(false), 62);
    // One round takes 89 + 10 + 20 = 119 frames. 62 of them have passed when the light goes out,
    // so 57 remain.
    EXPECT_EQ(framesUntilLit(true), 89 + WAIT + REST - 62);
}

TEST_F(Bolts, KillOnlyWhileLit) {
    // Frames after the charge began.
    const std::pair<int, bool> CASES[] = {{28, false}, {29, true}, {88, true},
                                          {89, false}, {90, true}, {91, false}};
    for (const bool horizontal : {false, true}) {
        // The flag comes on in frame 28 but kills from frame 29, and frame 89 is harmless between
        // two deadly ones.
        for (const auto& [frame, deadly] : CASES) {
            loadBolt(horizontal);
            frames(frame - 1);
            putHero(IN_THE_STRIP);
            EXPECT_EQ(dies(1), deadly) << "frame " << frame << ", horizontal " << horizontal;
        }
    }
}

TEST_F(Bolts, StartOverWhenTheyComeBackIntoView) {
    loadBolt();
    framesUntilLit(true);
    putHero({1500, FLOOR - 16});
    frames(200);
    putHero({100, FLOOR - 16});
    // 288 is the right edge of the group's box, 160 + 128.
    ASSERT_GE(framesUntil([&] { return level().camera.x < 288; }, 200), 0);
    frames(1);
    EXPECT_FALSE(lit());
    EXPECT_EQ(framesUntilLit(true), WAIT + 28);
}

TEST_F(Bolts, APauseNeitherHurriesNorSkipsTheStrike) {
    for (const int charged : {10, 27}) {
        loadBolt();
        frames(charged);
        level().stopAllSprites();
        // Only the clips advance here, not the level. After 10 frames of charge 18 must still be
        // left, and after 27 just one.
        for (int frame = 0; frame < 40; ++frame) {
            Clip::advanceAll();
        }
        level().playAllSprites();
        EXPECT_EQ(framesUntilLit(true), 28 - charged);
    }
}

TEST_F(Bolts, BelongToTheFirstGroupThatHoldsTheirMarker) {
    // The boxes span x 160 to 288 and 160 to 416. A left edge belongs to its box and a right edge
    // does not, so 160 goes to the first group, 288 to the second and 416 to neither.
    map.box("LightningGroup", {160, 200, 128, 120}).box("LightningGroup", {160, 200, 256, 120});
    for (const double x : {160, 288, 416}) {
        map.point("LightningTopSprite", x, 200, "bolt_0_10_20_4");
    }
    play();
    const auto groups = hazards<LightningGroupCollision>();
    for (const auto& [group, x] : {std::pair{groups[0], 160}, {groups[1], 288}}) {
        ASSERT_EQ(group->lightningCollisions.size(), 1u);
        EXPECT_EQ(group->lightningCollisions[0]->xPos, x);
    }
}

}  // namespace
}  // namespace morvane
