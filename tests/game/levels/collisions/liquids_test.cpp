// Water, acid and quicksand.
#include "game/levels/collisions/pools.h"
#include "game/levels/collisions/quicksand.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

// Puts a basin 192 px wide, from x 256 to 448, between two banks whose tops are level with the
// liquid's surface. The hero starts on the left bank, and each test fills the basin with its own
// liquid.
class LiquidTest : public LevelTest {
protected:
    static constexpr double BANK = 240;
    static constexpr double FAR_BANK_X = 448;
    static constexpr Rect BASIN{256, BANK, 192, 160};

    LiquidTest() {
        map.start({160, BANK - 16});
        map.solid({16, BANK, 240, 160}).solid({FAR_BANK_X, BANK, 400, 160});
    }

    /// Heads right, tapping jump. Whether the hero gets onto the far bank alive.
    bool strugglesAcross() {
        // Jump is let go for 5 frames out of 10, so that each tap is a new press. The hero has 40
        // taps, or 400 frames, to get across.
        for (int taps = 0; taps < 40 && !hero().dead; ++taps) {
            frames(5, Key::Right | Key::Jump);
            frames(5, Key::Right);
            if (heroAt().x > FAR_BANK_X + 32) {
                return !hero().dead;
            }
        }
        return false;
    }
};

TEST_F(LiquidTest, ASmallSlimeFloatsAndSwimsOutWithASplashEachWay) {
    map.box("WaterCollisionArea", BASIN);
    play();
    ASSERT_GE(framesUntil([&] { return hero().IN_WATER; }, 90, Key::Right), 0);
    EXPECT_EQ(heard("splash"), 1);
    EXPECT_FALSE(sprites("WaterParticleSprite").empty());

    frames(200);
    EXPECT_LT(heroAt().y, BANK + 24);
    // Asking for a sound also resets its count, so the splash heard at the end can only come from
    // the later swim.
    heard("splash");

    EXPECT_TRUE(strugglesAcross());
    EXPECT_FALSE(hero().IN_WATER);
    EXPECT_GE(heard("splash"), 1);
}

TEST_F(LiquidTest, AGrownSlimeSinksButCanSwimUp) {
    map.box("WaterCollisionArea", BASIN);
    for (int size = 2; size <= 4; ++size) {
        SCOPED_TRACE(size);
        play();
        growHero(size);
        // 48 px past the edge the slime is clear of the bank and can sink to the bottom.
        ASSERT_GE(framesUntil([&] { return heroAt().x > BASIN.x + 48; }, 120, Key::Right), 0);
        frames(150);
        EXPECT_GT(hero().aabb.bottom(), FLOOR - 8);
        EXPECT_TRUE(strugglesAcross());
    }
}

TEST_F(LiquidTest, WaterWithoutWavesIsEnteredSilentlyAndLeftWithOneSplash) {
    map.box("WaterCollisionAreaNoWaves", BASIN);
    play();
    ASSERT_GE(framesUntil([&] { return hero().IN_WATER; }, 90, Key::Right), 0);
    EXPECT_EQ(heard("splash"), 0);
    putHero({160, BANK - 16});
    frames(30);
    EXPECT_EQ(heard("splash"), 1);
}

TEST_F(LiquidTest, OnlyTheFirstOfOverlappingPoolsActs) {
    // The map keeps its boxes between calls, so the second dive meets two pools in the same place.
    // If both acted on the slime, its depth after 25 frames would differ.
    const auto depthAfterADive = [&] {
        play();
        growHero(2);
        putHero({350, BANK});
        frames(25);
        return heroAt().y;
    };
    map.box("WaterCollisionArea", BASIN);
    const double inOnePool = depthAfterADive();
    map.box("WaterCollisionArea", BASIN);
    EXPECT_NEAR(depthAfterADive(), inOnePool, 1);
}

TEST_F(LiquidTest, AcidKillsFromItsSurfaceToSixteenPixelsAboveItsBottom) {
    map.box("AcidCollisionArea", BASIN);
    play();
    // Standing beside the acid for 30 frames does no harm; only going in kills.
    EXPECT_FALSE(dies(30));
    ASSERT_TRUE(dies(90, Key::Right));
    EXPECT_NEAR(hero().heroDeadAtY, BANK - 8, 12);

    // The slime's box reaches to about 27 px above the floor.
    for (const auto& [bottom, deadly] : {std::pair{FLOOR - 16, false}, {FLOOR, true}}) {
        // With its bottom at FLOOR - 16 the acid is deadly down to FLOOR - 32, just above the
        // slime's top at about FLOOR - 27. With its bottom at FLOOR it is deadly down to FLOOR -
        // 16 and catches the slime.
        map = TestMap::room();
        map.box("AcidCollisionArea", {200, bottom - 64, 64, 64});
        play();
        EXPECT_EQ(dies(90, Key::Right), deadly) << bottom;
    }
}

TEST_F(LiquidTest, QuicksandSwallowsASlimeThatWaitsAndThenRecoversForOneThatJumps) {
    map.box("SandCollisionArea", {BASIN.x, BANK, BASIN.width, 64});
    play();
    framesUntil([&] { return heroAt().x > BASIN.x + 16; }, 90, Key::Right);
    // Sinking takes more than 45 frames and at most 90, and death comes 24 px below the surface.
    EXPECT_FALSE(dies(45));
    ASSERT_TRUE(dies(45));
    EXPECT_NEAR(hero().heroDeadAtY, BANK + 24, 2);

    // The hero comes back without a key press. The second visit shows that the sand does not stay
    // sunken after a death.
    ASSERT_GE(framesUntil([&] { return !hero().dead; }, 200), 0);
    ASSERT_GE(framesUntil([&] { return heroAt().x > BASIN.x + 16; }, 90, Key::Right), 0);
    EXPECT_TRUE(strugglesAcross());
}

TEST_F(LiquidTest, QuicksandStandsStillInAPause) {
    map.box("SandCollisionArea", {BASIN.x, BANK, BASIN.width, 64});
    play();
    const auto tiles =
        findMarkers(*hazards<SandCollision>()[0]->levelCollisionSprite, "SandAnimSprite");
    // The count is checked first, because none_of and all_of both hold for an empty list.
    ASSERT_EQ(tiles.size(), 4 * 7u);
    level().stopAllSprites();
    EXPECT_TRUE(std::ranges::none_of(tiles, &Clip::isPlaying));
    level().playAllSprites();
    EXPECT_TRUE(std::ranges::all_of(tiles, &Clip::isPlaying));
}

TEST_F(LiquidTest, SewerAcidFillsTheScreenBelowItsSurface) {
    map = TestMap::room().box("AcidCollisionArea", {0, FLOOR + 32, 1280, 48});
    constexpr int SEWER_LEVEL = 4;
    load(SEWER_LEVEL);
    AcidCollision& acid = *hazards<AcidCollision>()[0];
    const Clip& liquid = *findMarkers(*acid.levelCollisionSprite, "AcidAlphaLiquid").at(0);

    // The camera's top is 50 px above the surface, which leaves 150 of its 200 px to fill; the
    // liquid goes 24 px further.
    acid.updateScreenPosition({0, acid.yPos - 50, 320, 200});
    EXPECT_TRUE(liquid.visible);
    EXPECT_NEAR(liquid.bounds().bottom(), 150 + 24, 0.01);
    // Now the camera ends 1 px above the surface, so the liquid is hidden, though the sprite that
    // holds it stays visible.
    acid.updateScreenPosition({0, acid.yPos - 201, 320, 200});
    EXPECT_FALSE(liquid.visible);
    EXPECT_TRUE(acid.levelCollisionSprite->visible);
}

}  // namespace
}  // namespace morvane
