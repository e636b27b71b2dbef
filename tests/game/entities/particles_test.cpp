/*
 * Pushes particles into a running level and checks when they leave the display. A clip counts as
 * ended once it has no parent, which is what lifetime() waits for. The tests also cover the fixed
 * pool, where a new particle displaces the oldest, and the way a pause and the drawing order treat
 * particles.
 */
#include "engine/assets/library.h"
#include "game/entities/particles/particles_manager.h"
#include "support/level_fixture.h"

namespace morvane {
namespace {

constexpr Vec2 IN_VIEW{200, 340};

class ParticlesTest : public LevelTest {
protected:
    ClipPtr push(std::string_view symbol, ParticleStart start = {}) {
        ClipPtr clip = makeClip(symbol);
        // Overrides whatever position the caller gave, so each particle starts at the same spot.
        start.position = IN_VIEW;
        level().particlesManager->pushParticle(clip, start);
        return clip;
    }

    int lifetime(const ClipPtr& clip) {
        // A particle that outlives 200 frames gives a negative count, which fails the lower bound
        // in the table test.
        return framesUntil([&] { return !clip->parent(); }, 200);
    }
};

TEST_F(ParticlesTest, EachKindEndsWhenItShould) {
    struct Case {
        const char* symbol;
        ParticleStart start;
        // Equal bounds mean the life is fixed. The others leave room for kinds whose life varies.
        int shortest;  // frames
        int longest;
    };
    // The foo fields mean different things to different symbols: in one FizzleParticle row foo is
    // a height on the screen, in a LightningParticleSprite row foo2 and foo3 are a point.
    const Case cases[] = {
        {"BubbleParticleSprite", {.friction = 0.89, .foo = 200, .foo2 = 300}, 22, 25},
        {"BurnParticleSprite", {}, 30, 30},
        {"DeadSlimeParticle", {.friction = 0.95}, 20, 32},
        {"DomeGlassParticleSprite", {.velocity = {0, -30}}, 3, 6},
        {"EvolutionParticleSprite", {.foo2 = 3}, 22, 26},
        {"FizzleParticle", {.friction = 0.89}, 50, 51},
        {"FizzleParticle", {.foo = IN_VIEW.y - 10}, 11, 11},
        {"FizzleParticle", {.velocity = {4, 0}, .foo = 8, .foo2 = 100, .foo3 = 210}, 3, 3},
        {"HeroParticleSprite", {}, 10, 11},
        {"IntroSmallExplosionSprite", {}, 12, 12},
        {"LightGreenParticleSprite", {}, 20, 20},
        {"LightParticleSprite", {}, 20, 20},
        {"LightningParticleSprite", {}, 8, 8},
        {"LightningParticleSprite", {.foo = 1, .foo2 = IN_VIEW.x + 16, .foo3 = IN_VIEW.y}, 6, 6},
        {"LightningShadowParticleSprite", {}, 4, 4},
        {"PointGetParticleSprite", {}, 8, 8},
        {"SandParticleShadowSprite", {}, 10, 11},
        {"SandParticleSprite", {.velocity = {0, -1.05}}, 12, 12},
        {"SlimeImpactParticle", {}, 15, 15},
        {"SlimeParticle", {}, 20, 21},
        {"SmallSlimeParticleSprite", {.velocity = {0, -3}}, 20, 50},
        {"SmokeParticleSprite", {}, 10, 10},
        {"WaterParticleSprite", {.foo = IN_VIEW.y + 8}, 6, 6},
        {"YellowSlimeParticle", {}, 15, 15},
        {"YellowSlimeWallParticleSprite", {}, 17, 17},
    };
    play();
    frames(60);
    for (const Case& each : cases) {
        const int lived = lifetime(push(each.symbol, each.start));
        EXPECT_GE(lived, each.shortest) << each.symbol;
        EXPECT_LE(lived, each.longest) << each.symbol;
    }
}

TEST_F(ParticlesTest, AFullPoolGivesUpItsOldestEvenToThatOnesOwnTrail) {
    play();
    const ClipPtr spark = push("LightningParticleSprite");
    // Starts at 1 because the spark already takes a place, so the pool ends up exactly full.
    for (int i = 1; i < ParticlesManager::particlesAmount; ++i) {
        push("StartledEye", {.velocity = {1, 0}});
    }
    EXPECT_TRUE(spark->parent());
    // In this frame the spark leaves a shadow. That needs a place, and the oldest particle is the
    // spark itself.
    frames(1);
    EXPECT_FALSE(spark->parent());
    EXPECT_EQ(sprites("LightningShadowParticleSprite").size(), 1U);

    frames(9);
    EXPECT_TRUE(sprites("LightningShadowParticleSprite").empty());
    const std::vector<Clip*> drifting = sprites("StartledEye");
    // Ten frames at one pixel each. All the eyes must have moved in step, which shows that only
    // the spark was given up.
    EXPECT_EQ(std::ranges::count(drifting, IN_VIEW.x + 10, &Clip::x),
              ParticlesManager::particlesAmount - 1);
}

TEST_F(ParticlesTest, APauseHoldsAClipShortOfItsEndFrame) {
    play();
    const ClipPtr smoke = push("SmokeParticleSprite");
    frames(4);
    level().stopAllSprites();
    // Smoke lives 10 frames and 4 have passed. Eight more would carry it past its end if the pause
    // didn't hold it, but 6 must still be left.
    for (int frame = 0; frame < 8; ++frame) {
        Clip::advanceAll();
    }
    level().playAllSprites();
    EXPECT_EQ(lifetime(smoke), 6);
}

TEST_F(ParticlesTest, OneSentToTheBackStillShowsOverTheScene) {
    play();
    // Index 0 is the very back, so 1 leaves one child behind the particle.
    EXPECT_EQ(Utils::world->getChildIndex(*push("SmokeParticleSprite", {.toBack = true})), 1);
}

}  // namespace
}  // namespace morvane
