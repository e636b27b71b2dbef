#include <gtest/gtest.h>

#include "engine/assets/library.h"
#include "engine/assets/symbol.h"
#include "engine/display/bitmap.h"
#include "engine/math/scalar.h"
#include "game/interfaces/hud.h"
#include "game/levels/level.h"
#include "game/utils.h"
#include "headless/driver.h"
#include "headless/run_report.h"

namespace morvane {
namespace {

bool isBlank(BitmapData& bitmap) {
    for (int at = 0; at < bitmap.width() * bitmap.height(); ++at) {
        if (bitmap.pixel(at % bitmap.width(), at / bitmap.width()) != 0) {
            return false;
        }
    }
    return true;
}

/// Markers, and canvases that the rules draw on, have none.
bool hasArt(const Symbol& symbol) {
    return symbol.picture || symbol.fill || symbol.text ||
           std::ranges::any_of(symbol.children,
                               [](const auto& child) { return hasArt(child.symbol()); });
}

TEST(Art, EverySymbolDrawsEveryFrame) {
    constexpr double SIDE = 96;  // px; larger symbols are shrunk to this
    Driver game({.draw = true});
    for (const Symbol* symbol : library::symbols()) {
        const ClipPtr clip = makeClip(symbol->name);
        game.clock.advance(std::chrono::milliseconds(40));  // a wipe shows nothing until its tick
        BitmapData bitmap(whole(SIDE), whole(SIDE), true);
        for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
            clip->gotoAndStop(frame);
            const Rect box = clip->localBounds();
            const double shrink = SIDE / std::max({box.width, box.height, SIDE});
            bitmap.draw(*clip,
                        Matrix::scaling(shrink, shrink) * Matrix::translation(-box.x, -box.y));
        }
        EXPECT_EQ(isBlank(bitmap), !hasArt(*symbol)) << symbol->name;
    }
}

// The scene bitmap is never cleared, so a gap in the farthest backdrop would smear.
TEST(Art, BackdropsCoverTheLargestScreenAtEveryOffset) {
    const Driver game({.draw = true});
    constexpr Rect LIFTED_SCREEN{0, 0, 768, 455 + 128};
    const std::pair<const char*, Rect> backdrops[] = {{"WorksBackdrop0", LIFTED_SCREEN},
                                                      {"GardenBackdrop0", LIFTED_SCREEN},
                                                      {"HauntedBackdrop0", LIFTED_SCREEN},
                                                      {"SewerBackdrop0", {-288, 0, 896, 1408}}};
    for (const auto& [name, area] : backdrops) {
        BitmapData bitmap(whole(area.width), whole(area.height), true);
        bitmap.draw(*makeClip(name), Matrix::translation(-area.x, -area.y));
        int gaps = 0;
        for (int at = 0; at < bitmap.width() * bitmap.height(); ++at) {
            gaps += bitmap.pixel(at % bitmap.width(), at / bitmap.width()) >> 24 != 0xFF;
        }
        EXPECT_EQ(gaps, 0) << name;
    }
}

// The same, played: every level on the screens of the four extreme shapes, with the camera driven
// to each corner of the map by the level's own rules, after any opening cut-scene has moved the
// backdrops. What the stage leaves uncovered in the scene would keep the colours of a frame before.
TEST(Art, EveryLevelsSceneCoversTheScreenWhereverTheCameraGoes) {
    struct Screen {
        int deviceWidth, deviceHeight, width, height;
    };
    constexpr Screen SCREENS[] = {
        {320, 200, 320, 200}, {7680, 2000, 768, 200}, {320, 455, 320, 455}, {7680, 4550, 768, 455}};
    for (const int number : allLevels()) {
        for (const Screen& screen : SCREENS) {
            Driver game(
                {.width = screen.deviceWidth, .height = screen.deviceHeight, .level = number});
            ASSERT_EQ(Vec2(Utils::WIDTH, Utils::HEIGHT), Vec2(screen.width, screen.height));
            game.frames(1);
            game.framesUntil([&] { return !game.level().hud->CUTSCENE_ON; }, 600);
            Level& level = game.level();
            const double right = level.LEVEL_WIDTH - 1;
            const double bottom = level.LEVEL_HEIGHT - 1;
            for (const Vec2 corner :
                 {Vec2{1, 1}, Vec2{right, 1}, Vec2{1, bottom}, Vec2{right, bottom}}) {
                game.holdHeroAt(corner);
                level.CENTER_CAMERA = true;
                game.frames(2);
                level.levelStageBitmapData =
                    std::make_shared<BitmapData>(screen.width, screen.height, true);
                game.frames(1);
                BitmapData& scene = *level.levelStageBitmapData;
                int gaps = 0;
                for (int at = 0; at < scene.width() * scene.height(); ++at) {
                    gaps += scene.pixel(at % scene.width(), at / scene.width()) >> 24 != 0xFF;
                }
                EXPECT_EQ(gaps, 0)
                    << "level " << number << " on " << screen.width << "x" << screen.height
                    << ", camera at " << level.camera.x << ", " << level.camera.y;
            }
        }
    }
}

}  // namespace
}  // namespace morvane
