/*
 * Checks the scenery that reacts to the hero, the camera or a pause, and the random timing of
 * electric effects. The crows and the dome are tested inside the opening scene, which drops the
 * hero past them, so those tests wait for a height rather than a frame. The random effects are
 * watched over thousands of frames, and their pattern or average is checked instead of single
 * moments.
 */
#include <set>

#include "engine/assets/library.h"
#include "support/cut_scene_maps.h"

namespace morvane {
namespace {

using DecorationTest = LevelTest;

TEST_F(DecorationTest, CrowsFleeToEitherSideOfTheFallingHeroAndTheDomeBreaksOnce) {
    map = openingMap();
    load(1);
    const Clip& left = *sprites("CrowSprite")[0];
    const Clip& right = *sprites("CrowSprite")[1];
    const Clip& glass = *sprites("DomeGlassSprite")[0];
    EXPECT_EQ(left.scaleX, -1);
    EXPECT_EQ(right.scaleX, 1);

    // The crows take off in the frame after the hero falls below y -80. Both turn round to face
    // away from him.
    framesUntil([&] { return heroAt().y > -80; }, 200);
    const Vec2 leftWas = left.position();
    const Vec2 rightWas = right.position();
    frames(1);
    EXPECT_EQ(left.position() - leftWas, (Vec2{-2, -8}));
    EXPECT_EQ(right.position() - rightWas, (Vec2{4, -8}));
    EXPECT_EQ(left.scaleX, 1);
    EXPECT_EQ(right.scaleX, -1);

    framesUntil([&] { return heroAt().y > 96; }, 60);
    EXPECT_EQ(glass.currentFrame(), 1);
    frames(1);
    EXPECT_EQ(glass.currentFrame(), 2);
    EXPECT_EQ(sprites("DomeGlassParticleSprite").size(), 4u);
    frames(100);
    dieAndReturn();
    frames(60);
    // This is the first time the sound is asked for, so the count covers the fall and the time
    // after the return: the glass did not break again.
    EXPECT_EQ(heard("explosion"), 1);
}

TEST_F(DecorationTest, APauseFoldsTheFlyingCrowsWingsAndNothingElse) {
    map = openingMap();
    map.point("NeonLightDecorationSprite", 300, 200);
    load(1);
    framesUntil([&] { return heroAt().y > 0; }, 300);
    const Clip& wings = sprites("CrowSprite")[0]->child("gfxHandle");
    const Clip& neon = *sprites("NeonLightDecorationSprite")[0];
    ASSERT_TRUE(wings.isPlaying());

    driver->pressKey(KEY_BACK);
    // The pause needs a frame to take hold before the wings' position is noted.
    frames(1);
    const int wingsAt = wings.currentFrame();
    const int neonAt = neon.currentFrame();
    frames(20);
    EXPECT_EQ(wings.currentFrame(), wingsAt);
    EXPECT_NE(neon.currentFrame(), neonAt);
    driver->press("continueButton");
    ASSERT_GE(framesUntil([] { return !Utils::PauseOn; }, 60), 0);
    EXPECT_TRUE(wings.isPlaying());
}

TEST_F(DecorationTest, LightsShowOnlyOnCamera) {
    for (const char* symbol :
         {"NeonLightDecorationSprite", "HalloweenNeonLightDecorationSprite", "PinkGlowSprite"}) {
        SCOPED_TRACE(symbol);
        map = TestMap::room().point(symbol, 200, 320).point(symbol, 900, 320);
        play();
        int shown = 0;
        for (const Clip* light : sprites(symbol)) {
            EXPECT_EQ(light->visible, light->x == 200);
            shown += light->visible;
        }
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(DecorationTest, SparksComeInBurstsWhoseSizeFitsThePauseAfterThem) {
    const Vec2 source{200, 300};
    map.point("ElectricityScript", source.x, source.y);
    load();
    // The set keeps every spark alive, so a new one can never have the address of an old one and
    // be taken for it.
    std::set<DisplayPtr> seen;
    int last = 0;
    int burst = 0;
    std::set<int> sizes;
    for (int frame = 1; frame <= 2000; ++frame) {
        frames(1);
        for (Clip* spark : sprites("LightningParticleSprite")) {
            if (!seen.insert(spark->shared_from_this()).second) {
                continue;
            }
            EXPECT_LE(spark->y, source.y);
            // Sparks of one burst come 3 frames apart, which makes the pause 0. Any other value
            // means that a new burst has begun, and the size of the last one must be the pause
            // divided by 16, rounded up: 33 to 48 frames follow 3 sparks. The first spark has to
            // come in frame 3, or a burst of size 0 would be recorded.
            if (const int pause = frame - last - 3; pause != 0) {
                EXPECT_EQ(burst, (pause + 15) / 16);
                sizes.insert(std::exchange(burst, 0));
            }
            ++burst;
            last = frame;
        }
    }
    EXPECT_EQ(sizes, (std::set{2, 3, 4, 5}));
}

TEST_F(DecorationTest, TheBrokenTileShortsOnlyNowAndThen) {
    load();
    const ClipPtr tile = makeClip("ElectricBrokenTile");
    int shorts = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        Clip::advanceAll();
        // Frame 24 lies within the short circuit, so each one is counted once.
        shorts += tile->currentFrame() == 24;
    }
    // On average four passes of 13 frames, then the short circuit's 16.
    EXPECT_NEAR(shorts, 3000 / 68, 15);
}

}  // namespace
}  // namespace morvane
