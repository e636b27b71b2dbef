// morvane2-map: draws a whole map as one picture, or one screen of it, with the real game.

#include "engine/assets/library.h"
#include "engine/assets/symbol.h"
#include "engine/display/bitmap.h"
#include "engine/math/scalar.h"
#include "engine/render/painter.h"
#include "engine/text/printable.h"
#include "game/entities/hero.h"
#include "game/levels/events/events_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"
#include "headless/run_report.h"
#include "headless/script.h"
#include "host/command_line.h"

namespace morvane {
namespace {

// Starts the real game without a window, lets it build the level and paints the result into a PNG.
// Everything starts from one Options: with a view given, main calls drawView, which saves a single
// screen as the game shows it; otherwise drawWhole paints the map layer by layer. For that, pathOf
// first plays the replay in a driver of its own, and a second driver, widened by revealAll, then
// supplies the layers. Crop, fold, zoom, ruler and replay have no effect on drawView.
constexpr int LEVEL_WITHOUT_RULES = 18;
constexpr int SETTLING_FRAMES = 20;
// A plain count: drawView does not ask whether the camera has arrived, so this must be enough for
// the farthest place on a map.
constexpr int CAMERA_TRAVEL_FRAMES = 700;
constexpr int RULER_STEP = 128;  // px
constexpr double GAP = 8;        // px between the strips of a folded map
constexpr Color SKY = 0x101226;
constexpr Color PATH = 0xFFFFFF;
constexpr Color PATH_OFF_SCREEN = 0xFF0000;
constexpr Color RULER = 0xFFF29A;

struct Options {
    std::filesystem::path map;
    std::filesystem::path out = "map.png";
    std::filesystem::path replay;
    int level = LEVEL_WITHOUT_RULES;
    std::vector<double> view;
    std::vector<double> crop;
    // Both 0 and 1 leave the map in one piece.
    int fold = 0;
    double zoom = 1;
    bool ruler = false;
};

/// Holds the slime at a place until the camera has come to it.
void drawView(const Options& options) {
    Driver driver({.level = options.level, .map = options.map});
    driver.level().eventsManager->destroy();
    driver.holdHeroAt({options.view[0], options.view[1]});
    driver.frames(CAMERA_TRAVEL_FRAMES);
    driver.shot(options.out);
}

// Without a replay this is an empty clip, not null, so drawWhole can paint it like the other
// layers.
ClipPtr pathOf(const Options& options) {
    ClipPtr path = makeClip();
    if (options.replay.empty()) {
        return path;
    }
    Driver driver({.level = options.level, .map = options.map});
    for (const auto& frame : playRun(driver, Script::load(options.replay).keysByFrame()).frames) {
        // One small mark to a frame, in map coordinates, so the marks lie further apart where the
        // hero is faster. A cut scene counts as on screen.
        path->graphics.beginFill(frame.onScreen || frame.inCutScene ? PATH : PATH_OFF_SCREEN);
        path->graphics.drawRect(Rect::around(frame.hero, 1, 1));
    }
    return path;
}

// Lines fall on multiples of RULER_STEP, beginning past the near edge: an area from x = 300 gets
// its first line at (300 / 128 + 1) * 128 = 384.
ClipPtr rulerOf(const Rect& area) {
    ClipPtr ruler = makeClip();
    const TextStyle style{
        .font = &library::symbol("BodyFont").font(), .color = RULER, .outline = 0};
    const auto mark = [&](int value, const Rect& line) {
        ruler->graphics.beginFill(RULER, 0.15);
        ruler->graphics.drawRect(line);
        const auto label = std::make_shared<TextField>(style, std::to_string(value));
        label->placeAt(line.x + 2, line.y + 2);
        ruler->addChild(label);
    };
    for (int x = (whole(area.x) / RULER_STEP + 1) * RULER_STEP; x < area.right(); x += RULER_STEP) {
        mark(x, {static_cast<double>(x), area.y, 1, area.height});
    }
    for (int y = (whole(area.y) / RULER_STEP + 1) * RULER_STEP; y < area.bottom();
         y += RULER_STEP) {
        mark(y, {area.x, static_cast<double>(y), area.width, 1});
    }
    return ruler;
}

/// Widens the camera to the whole map, so that nothing is culled.
Rect revealAll(Driver& driver) {
    Level& level = driver.level();
    level.eventsManager->destroy();
    level.hero->setActive(false);
    level.camera.width = level.LEVEL_WIDTH;
    level.camera.height = level.LEVEL_HEIGHT;
    // These frames have to come after the camera is widened, as it is in them that the game reacts
    // to the new size.
    driver.frames(SETTLING_FRAMES);
    // With the backdrops hidden, the plain SKY that drawWhole fills in shows behind the map.
    level.levelStageBitmap->visible = false;
    for (const char* backdrop : {"container0", "container1"}) {
        level.levelStage->child(backdrop).visible = false;
    }
    return level.camera;
}

void drawWhole(const Options& options) {
    const ClipPtr path = pathOf(options);
    // The picture itself is made with LEVEL_WITHOUT_RULES whatever --level says; that option
    // counts for the replay and the view.
    Driver driver({.level = LEVEL_WITHOUT_RULES, .map = options.map});
    Rect area = revealAll(driver);
    if (!options.crop.empty()) {
        area = {options.crop[0], options.crop[1], options.crop[2], options.crop[3]};
    }
    // A long map is cut across its length, and the strips are laid side by side.
    const bool isWide = area.width >= area.height;
    const int strips = std::max(1, options.fold);
    // Rounded up, so that no pixels are lost at the end: 1000 px in 3 strips gives 334 each, and
    // the last one reaches 2 px past the area.
    Rect strip = area;
    (isWide ? strip.width : strip.height) = std::ceil((isWide ? area.width : area.height) / strips);
    // From strip to strip the map moves on along its length, the picture across it. A map of 4000
    // x 400 in 4 strips steps by (1000, 0) in the map and by (0, 408) in the picture, which
    // becomes 1000 x 1624 at zoom 1.
    const Vec2 inMap = isWide ? Vec2{strip.width, 0} : Vec2{0, strip.height};
    const Vec2 inPicture = isWide ? Vec2{0, strip.height + GAP} : Vec2{strip.width + GAP, 0};
    const Vec2 size = (Vec2{strip.width, strip.height} + inPicture * (strips - 1)) * options.zoom;

    Surface picture(whole(size.x), whole(size.y), false);
    const Level& level = driver.level();
    for (int index = 0; index < strips; ++index) {
        const Vec2 at = inPicture * index * options.zoom;
        Surface part(picture, whole(at.x), whole(at.y), whole(strip.width * options.zoom),
                     whole(strip.height * options.zoom));
        // The strip's corner is moved to the origin first and enlarged after that: at zoom 2, with
        // the strip at x = 1000, map x 1010 lands on 20.
        Painter painter(part, Matrix::scaling(options.zoom, options.zoom) *
                                  Matrix::translation(-strip.x, -strip.y));
        painter.fillRect(strip, {SKY, 1});
        // Painted in this order, so the path and the ruler lie over the map. The ruler is made
        // anew for each strip, which puts its labels at that strip's own edge.
        for (const ClipPtr& layer :
             {level.levelStage, level.hero->entitySprite, level.effectsLayer, Utils::world,
              Utils::topWorld, path, options.ruler ? rulerOf(strip) : makeClip()}) {
            painter.drawContent(*layer);
        }
        strip.x += inMap.x;
        strip.y += inMap.y;
    }
    picture.savePng(options.out);
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) try {
    morvane::Options options;
    CLI::App app("Draws a map as one picture.");
    app.add_option("map", options.map, "The .tmx file")->required();
    app.add_option("-o,--out", options.out, "The PNG to write");
    app.add_option("--level", options.level, "The level whose rules --replay and --view follow");
    app.add_option("--replay", options.replay, "Draw this script's path; red where off screen");
    // The fixed count of four lets drawWhole index the values after checking just that there are
    // some.
    app.add_option("--crop", options.crop, "Only X,Y,WIDTH,HEIGHT")->delimiter(',')->expected(4);
    app.add_option("--fold", options.fold, "Cut the map into this many strips");
    app.add_option("--zoom", options.zoom, "Enlargement")->check(CLI::Range(0.1, 8.0));
    app.add_flag("--ruler", options.ruler, "Lay coordinates over the picture");
    app.add_option("--view", options.view, "Instead, the screen with the slime at X,Y")
        ->delimiter(',')
        ->expected(2);
    if (const auto status = morvane::parseCommandLine(app, argc, argv)) {
        return *status;
    }
    (options.view.empty() ? morvane::drawWhole : morvane::drawView)(options);
} catch (const std::exception& error) {
    morvane::sayOnStandardError(error.what());
    return 2;
}
