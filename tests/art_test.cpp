#include <gtest/gtest.h>

#include "engine/assets/library.h"
#include "engine/assets/symbol.h"
#include "engine/display/bitmap.h"
#include "engine/math/scalar.h"
#include "headless/driver.h"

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
                                                      {"SewerBackdrop0", {-288, 0, 896, 1000}}};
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

}  // namespace
}  // namespace morvane
