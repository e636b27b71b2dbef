// morvane2-sheets: draws symbols side by side, frame by frame, to be looked at.

#include <iostream>

#include "engine/assets/library.h"
#include "engine/assets/symbol.h"
#include "engine/math/scalar.h"
#include "engine/render/painter.h"
#include "engine/text/printable.h"
#include "host/command_line.h"

namespace morvane {
namespace {

constexpr double GAP = 5;  // px
// In px before enlargement; the poses begin this far below the top of the card.
constexpr double LABEL_HEIGHT = 11;
constexpr Color PAPER = 0x544E5E;
constexpr Color CARD = 0x34303F;

struct Options {
    std::filesystem::path folder = ".";
    std::vector<std::string> names;
    int zoom = 2;
    int sheetWidth = 1600;  // px, enlarged
    // Upper limit on the poses of one symbol; without effect when `frame` is set.
    int most = 8;
    std::optional<int> frame;
};

/// The symbol after it has played for a while, or on several of its frames that look different.
std::vector<ClipPtr> posesOf(const Symbol& symbol, const Options& options) {
    if (options.frame) {
        ClipPtr clip = Clip::instantiate(symbol);
        // A new clip stands on frame 1, so frame 5 takes four advances.
        for (int frame = 1; frame < *options.frame; ++frame) {
            Clip::advanceAll();
        }
        return {clip};
    }
    std::vector<int> frames;
    for (int frame = 1; frame <= symbol.frames; ++frame) {
        // Testing for frame 1 first keeps `celAt` from being asked for frame 0. A symbol with
        // children keeps all its frames, as the children may change while the cel stays the same.
        if (frame == 1 || !symbol.children.empty() ||
            symbol.celAt(frame) != symbol.celAt(frame - 1)) {
            frames.push_back(frame);
        }
    }
    std::vector<ClipPtr> poses;
    const std::size_t count = std::min<std::size_t>(frames.size(), options.most);
    for (std::size_t index = 0; index < count; ++index) {
        poses.push_back(Clip::instantiate(symbol));
        // Spreads the picks evenly: 20 frames with room for 8 give the indices 0, 2, 5, 7, 10, 12,
        // 15 and 17. If all fit, each is taken once.
        poses.back()->gotoAndStop(frames[index * frames.size() / count]);
    }
    return poses;
}

// Nested clips have to be stopped as well, or they could play on while poses for later cards are
// advanced.
void freeze(Clip& clip) {
    clip.stop();
    for (const DisplayPtr& child : clip.children()) {
        if (auto* inner = dynamic_cast<Clip*>(child.get())) {
            freeze(*inner);
        }
    }
}

/// The symbol's name over as many of its poses as fit into `room`.
ClipPtr makeCard(const Symbol& symbol, const Options& options, double room) {
    ClipPtr card = makeClip();
    const TextStyle style{.font = &library::symbol("BodyFont").font(), .color = 0xFFFFFF};
    card->addChild(std::make_shared<TextField>(style, symbol.name));
    double x = 0;
    for (const ClipPtr& pose : posesOf(symbol, options)) {
        freeze(*pose);
        const Rect box = pose->bounds();
        // The first pose is kept even if it is wider than the room, so a card is not left with a
        // name alone.
        if (x > 0 && x + box.width > room) {
            break;
        }
        // Cancels the symbol's own origin: with a box that starts at -20, the first pose goes to x
        // = 20 and its left edge to 0.
        pose->setPosition({x - box.x, LABEL_HEIGHT - box.y});
        card->graphics.beginFill(CARD);
        // The bounds are read again because the pose has just moved.
        card->graphics.drawRect(pose->bounds());
        card->addChild(pose);
        x += std::ceil(box.width) + 2;
    }
    return card;
}

void drawSheet(std::string title, const std::vector<const Symbol*>& symbols,
               const Options& options) {
    // Layout is done in px before enlargement: a width of 1600 at zoom 2 leaves 800.
    const double room = static_cast<double>(options.sheetWidth) / options.zoom;
    const ClipPtr sheet = makeClip();
    Vec2 at{GAP, GAP};
    for (const Symbol* symbol : symbols) {
        const ClipPtr card = makeCard(*symbol, options, room);
        // A card that starts a row stays there however wide it is; otherwise it would leave an
        // empty row behind.
        if (at.x > GAP && at.x + card->width() > room) {
            // The next row begins below everything placed so far, and so below the tallest card.
            at = {GAP, sheet->bounds().bottom() + GAP};
        }
        card->placeAt(at);
        sheet->addChild(card);
        at.x += card->width() + GAP;
    }
    // The margin at the left and top comes from where `at` starts; growing the bounds adds the one
    // at the right and bottom.
    const Rect all = sheet->bounds().grown(GAP);
    Surface picture(whole(all.right()) * options.zoom, whole(all.bottom()) * options.zoom, false);
    {
        Painter painter(picture, Matrix::scaling(options.zoom, options.zoom));
        painter.fillRect(painter.visibleArea(), {PAPER, 1});
        painter.drawContent(*sheet);
    }
    // The title can be a path, and a slash left in it would name a subfolder: "a/b" is saved as
    // "a-b.png".
    std::ranges::replace(title, '/', '-');
    const auto file = options.folder / (title + ".png");
    picture.savePng(file);
    std::cout << file.string() << '\n';
}

void drawSheets(const Options& options) {
    library::load(assetFolder() / "art");
    std::map<std::string, std::vector<const Symbol*>> sheets;
    for (const Symbol* symbol : library::symbols()) {
        // A name matches as a prefix, so a folder selects all symbol files below it.
        const auto namesFile = [&](const std::string& name) {
            return symbol->file.starts_with(name);
        };
        if (options.names.empty() || std::ranges::any_of(options.names, namesFile)) {
            sheets[symbol->file].push_back(symbol);
        }
    }
    for (const std::string& name : options.names) {
        // The map is sorted, so if any file begins with the name, the first key not less than it
        // does. Names without such a file are taken as single symbols, which share one sheet.
        const auto next = sheets.lower_bound(name);
        if (next == sheets.end() || !next->first.starts_with(name)) {
            sheets["symbols"].push_back(&library::symbol(name));
        }
    }
    std::filesystem::create_directories(options.folder);
    for (const auto& [title, symbols] : sheets) {
        drawSheet(title, symbols, options);
    }
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) try {
    morvane::Options options;
    CLI::App app("Draws contact sheets of the art.");
    app.add_option("names", options.names, "Symbols, symbol files or folders (default: all)");
    app.add_option("-o,--out", options.folder, "Folder for the sheets");
    // Zoom also divides the sheet width, so it must not be 0.
    app.add_option("--zoom", options.zoom, "Enlargement")->check(CLI::Range(1, 16));
    app.add_option("--most", options.most, "Frames shown of a symbol")->check(CLI::PositiveNumber);
    app.add_option("--frame", options.frame, "Show each symbol after playing up to this frame");
    if (const auto status = morvane::parseCommandLine(app, argc, argv)) {
        return *status;
    }
    morvane::drawSheets(options);
} catch (const std::exception& error) {
    morvane::sayOnStandardError(error.what());
    return 2;
}
