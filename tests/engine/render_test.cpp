/*
 * Draws clips into small images and compares rows of pixels, written as one letter a pixel, with
 * the rows expected. The scenes come from short JSON descriptions or vector graphics, and go
 * through BitmapData or Renderer; one test instead compares two ways of blending noise, channel by
 * channel. Whether bitmaps put off their drawing is a static setting that outlasts a test, so the
 * fixture's constructor turns it off.
 */
#include <gtest/gtest.h>

#include "engine/assets/symbol.h"
#include "engine/display/bitmap.h"
#include "engine/display/stage.h"
#include "engine/math/random.h"
#include "engine/render/hard_light.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "support/sample_art.h"

namespace morvane {
namespace {

/// A letter for each pixel of a row: R, G, B, W(hite), '.' for black, '?' for any other colour.
template <class Pixels>
std::string lettersOf(Pixels& pixels, int y) {
    const std::map<std::uint32_t, char> letters{
        {0xFF0000, 'R'}, {0x00FF00, 'G'}, {0x0000FF, 'B'}, {0xFFFFFF, 'W'}, {0, '.'}};
    std::string row;
    for (int x = 0; x < pixels.width(); ++x) {
        // The mask drops the top byte, so alpha has no part in the comparison.
        const auto found = letters.find(pixels.pixel(x, y) & 0xFFFFFF);
        row += found == letters.end() ? '?' : found->second;
    }
    return row;
}

std::string rowOf(const Clip& clip, int y = 0) {
    BitmapData bitmap(10, 10, false);
    bitmap.draw(clip);
    return lettersOf(bitmap, y);
}

class Rendering : public testing::Test {
protected:
    Rendering() { BitmapData::deferDrawing(false); }
};

TEST_F(Rendering, ChildrenAreDrawnWithTheirProperties) {
    // The strip is six pixels wide, RRGGBB. Its second cel of 2 pixels at scale 1.5 gives GGG. A
    // tile of size 3 at scale 3 covers nine pixels but repeats the art unstretched. Slices of 2
    // keep the ends of a width of 9, and the middle fills 9 - 2 - 2 = 5. Hard light with 0x40
    // multiplies by 2 * 0x40 / 0xFF, so a full channel falls from 255 to about 128, which reads as
    // '?'.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"picture": "strip", "at": [1, 0]})", ".RRGGBB..."},
        {R"({"picture": "strip", "at": [6, 0], "scale": [-1, 1]})", "BBGGRR...."},
        {R"({"picture": "strip", "cel": [2, 2], "start": 2, "scale": 1.5, "alpha": 1.25})",
         "GGG......."},
        {R"({"picture": "strip", "alpha": 0.5})", "??????...."},
        {R"({"picture": "strip", "visible": false})", ".........."},
        {R"({"picture": "strip", "scale": 1e-9})", ".........."},
        {R"({"picture": "strip", "tile": true, "size": [3, 2], "scale": [3, 1]})", "RRGGBBRRG."},
        {R"({"picture": "strip", "slice": [2, 0, 2, 0], "size": [9, 2]})", "RRGGGGGBB."},
        {R"({"picture": "strip", "mask": "hole"},
            {"name": "hole", "fill": "#ffffff", "size": [2, 2], "at": [1, 0]})",
         ".RG......."},
        {R"({"picture": "strip"}, {"fill": "#00ffff", "size": [2, 2], "blend": "add"})",
         "WWGGBB...."},
        // In hard light a dark grey dims what is beneath and leaves black alone.
        {R"({"picture": "strip"}, {"fill": "#404040", "size": [9, 2], "blend": "hardLight"})",
         "??????...."}};
    for (const auto& [children, row] : cases) {
        const SampleArt art(R"({"A": {"children": [)" + children + "]}}");
        EXPECT_EQ(rowOf(*art.make()), row) << children;
    }
}

TEST_F(Rendering, VectorShapesHaveHardEdgesAndMayGlow) {
    const ClipPtr clip = makeClip();
    clip->graphics.lineStyle(2, 0xFF0000);
    clip->graphics.beginFill(0x00FF00);
    // The outline of 2 straddles the edges at x 3 and 7, so red takes columns 2, 3, 6 and 7, green
    // keeps 4 and 5, and the glow adds column 1 and column 8.
    clip->graphics.drawRect({3, 2, 4, 6});
    clip->glow = Glow{.color = 0x0000FF};
    EXPECT_EQ(rowOf(*clip, 5), ".BRRGGRRB.");

    clip->glow.reset();
    clip->graphics.clear();
    clip->graphics.beginFill(0xFFFFFF);
    clip->graphics.moveTo({0, 10});
    // The curve follows x = 10t, y = 10 - 40t + 40t^2. Halfway down row 3, at y 3.5, it passes x
    // 2.04 and 7.96, so columns 2 to 7 are filled, with no half tones beside them.
    clip->graphics.curveTo({5, -10}, {10, 10});
    EXPECT_EQ(rowOf(*clip, 3), "..WWWWWW..");
}

TEST_F(Rendering, WhatLiesOffTheSurfaceIsSkippedButNotWhatReachesIntoIt) {
    // Deeper than an object is measured before it is drawn.
    std::string deep = R"({"picture": "strip", "at": [40, 0]})";
    for (int depth = 0; depth < 20; ++depth) {
        // Wrapping moves nothing, so the strip's 40 and the outermost parent's -40 still cancel
        // out.
        deep = R"({"children": [)" + deep + "]}";
    }
    // The tile of 9 that starts at -8 has just its last column, a G, on the surface, at column 0.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"picture": "strip", "at": [-40, 0]}, {"picture": "strip", "at": [13, 0]})",
         ".........."},
        // Its size leaves its child out, but the child shows.
        {R"({"size": [2, 2], "at": [-40, 0], "children": [{"picture": "strip", "at": [41, 0]}]})",
         ".RRGGBB..."},
        {R"({"picture": "strip", "tile": true, "size": [9, 2], "at": [-8, 0]})", "G........."},
        {R"({"at": [-40, 0], "children": [)" + deep + "]}", "RRGGBB...."}};
    for (const auto& [children, row] : cases) {
        const SampleArt art(R"({"A": {"children": [)" + children + "]}}");
        EXPECT_EQ(rowOf(*art.make()), row) << children;
    }
}

TEST_F(Rendering, DrawingIntoABitmapIgnoresTheClipsOwnPlaceAndMayWait) {
    const SampleArt art(R"({"A": {"picture": "strip"}})");
    const ClipPtr clip = art.make();
    clip->x = 50;
    clip->visible = false;
    BitmapData bitmap(10, 2, false);
    BitmapData::deferDrawing(true);
    bitmap.draw(*clip);
    // Nothing of the earlier draw may remain: if this one were laid over it, the row would begin
    // with RRG.
    bitmap.draw(*clip, Matrix::translation(3, 0));
    EXPECT_EQ(lettersOf(bitmap, 0), "...RRGGBB.");
}

TEST_F(Rendering, ATileInHardLightLooksAsCairoDrawsTheSameImage) {
    constexpr int SIDE = 64;
    const auto noise = [](bool seeThrough) {
        std::vector<std::uint32_t> pixels(SIDE * SIDE);
        for (std::uint32_t& pixel : pixels) {
            // The random bits include the alpha, which the ground overrides with full alpha. The
            // cast needs randomUnit to stay below 1.
            pixel =
                static_cast<std::uint32_t>(randomUnit() * 0x1p32) | (seeThrough ? 0 : 0xFF000000);
        }
        return BitmapData::fromPixels(SIDE, SIDE, pixels);
    };
    // A fixed seed repeats the same noise in each run.
    seedRandom(1);
    const Bitmap ground(noise(false));
    Bitmap water(noise(true));
    water.blendMode = BlendMode::HardLight;
    BitmapData byCairo(SIDE, SIDE, false);
    BitmapData byHand(SIDE, SIDE, false);
    byCairo.draw(ground);
    byHand.draw(ground);
    Painter(byCairo.surface(), {}).draw(water);
    // Starts one whole tile to the left of the area, so it takes the repeat to fill it.
    tileInHardLight(byHand.surface(), water.data->surface(), {-SIDE, 0}, {0, 0, SIDE, SIDE});
    for (int at = 0; at < SIDE * SIDE * 3; ++at) {
        const auto channel = [at](BitmapData& of) {
            // Counts through x, then y, then the colours: 4229 is 5 + 2 * 64 + 1 * 4096, hence x
            // 5, y 2 and the second byte, green.
            return of.pixel(at % SIDE, at / SIDE % SIDE) >> at / SIDE / SIDE * 8 & 0xFF;
        };
        ASSERT_NEAR(channel(byHand), channel(byCairo), 1) << at;
    }
}

TEST_F(Rendering, TheCanvasKeepsGamePixelsAtAnyScale) {
    const SampleArt art(R"({"A": {"picture": "strip", "origin": [-1, 0]}})");
    for (const double scale : {1.75, 3.0, 4.25}) {
        // Leaves a fraction of a game pixel over: 8 * 1.75 + 1 = 15 canvas pixels, and 15 / 1.75 =
        // 8.57. The row expected has eight letters, so the fraction is dropped.
        const auto stage = std::make_shared<Stage>(static_cast<int>(8 * scale) + 1, 20);
        stage->canvasScale = scale;
        stage->addChild(art.make());
        // Enlarged by the factor that the renderer has to undo.
        stage->children()[0]->setScale(scale);
        Renderer renderer;
        EXPECT_EQ(lettersOf(renderer.render(*stage), 1), ".RRGGBB.") << scale;
    }
}

}  // namespace
}  // namespace morvane
