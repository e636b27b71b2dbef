/*
 * Turns a JSON file into symbols, one for each top-level entry. `readSymbolFile` passes the
 * entries to `SymbolReader::read`, which rejects unknown fields, then reads picture, area, text,
 * glyphs and children, and last the frame count, which depends on the sequence and children before
 * it. A child with no `symbol` field is itself read as a symbol, so `read` and `readChild` call
 * each other down the tree. A failure on the way is thrown as an exception and leaves as an
 * `AssetError` that names the culprit.
 */
#include "engine/assets/symbol_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/asset_error.h"
#include "engine/assets/symbol.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

template <class T>
using Choices = std::initializer_list<std::pair<std::string_view, T>>;

// One list serves symbols and placements, because a child described in place holds both kinds of
// field in one object. A known field in the wrong place therefore passes unnoticed, and so do
// unknown names inside `keys` or `repeat`.
void requireKnownFields(const Json& json) {
    static const std::set<std::string_view> KNOWN{
        "picture", "cel",    "sequence", "origin",  "size",     "fill",  "tile",    "slice",
        "frames",  "play",   "loopFrom", "button",  "prop",     "text",  "font",    "color",
        "outline", "shadow", "align",    "letters", "glyphs",   "space", "spacing", "children",
        "symbol",  "name",   "at",       "scale",   "rotation", "alpha", "visible", "blend",
        "mask",    "during", "start",    "sync",    "repeat",   "keys",  "comment"};
    for (const auto& field : json.items()) {
        if (!KNOWN.contains(field.key())) {
            throw AssetError("unknown field \"" + field.key() + "\"");
        }
    }
}

/// The first choice is the default.
template <class T>
T choose(const Json& json, const char* field, Choices<T> choices) {
    // The list must not be empty, since its first name stands in for an absent field.
    const std::string word = json.value(field, std::string(choices.begin()->first));
    for (const auto& [name, value] : choices) {
        if (name == word) {
            return value;
        }
    }
    throw AssetError("unknown " + std::string(field) + " \"" + word + "\"");
}

/// `[x, y]`, or one number for both.
Vec2 pairOf(const Json& json) {
    return json.is_number() ? Vec2{json, json} : Vec2{json.at(0), json.at(1)};
}

Vec2 pairOr(const Json& json, const char* field, Vec2 otherwise) {
    return json.contains(field) ? pairOf(json[field]) : otherwise;
}

// Takes `#RRGGBB` or `#RRGGBBAA`, with alpha last and 1 if left out: `#FF000080` is red at 128 /
// 255, about 0.5.
Graphics::Paint paintOf(const std::string& code) {
    if ((code.size() != 7 && code.size() != 9) || code[0] != '#') {
        throw AssetError("\"" + code + "\" is no colour");
    }
    return {static_cast<Color>(std::stoul(code.substr(1, 6), nullptr, 16)),
            code.size() == 9 ? std::stoi(code.substr(7), nullptr, 16) / 255.0 : 1};
}

std::optional<Color> colorOf(const Json& json, const char* field) {
    return json.contains(field) ? std::optional(paintOf(json[field]).color) : std::nullopt;
}

// Each word is a cel, or a range that may run backwards, with an optional `*` count that holds
// each cel for so many frames: `3-1*2 0` gives 3, 3, 2, 2, 1, 1, 0. Cel 0 is allowed and shows
// nothing.
std::vector<int> parseSequence(const std::string& text, int celCount) {
    std::vector<int> cels;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const auto numberAfter = [&](char mark, int otherwise) {
            const auto at = word.find(mark);
            return at == std::string::npos ? otherwise : std::stoi(word.substr(at + 1));
        };
        // `stoi` stops at the first character that is no digit, so the `-` and `*` parts need not
        // be cut off first.
        const int first = std::stoi(word);
        const int last = numberAfter('-', first);
        if (std::min(first, last) < 0 || std::max(first, last) > celCount) {
            throw AssetError("the picture has no cel " + word);
        }
        const int step = first <= last ? 1 : -1;
        // Ends one step past `last`, so that both ends are included in either direction.
        for (int cel = first; cel != last + step; cel += step) {
            cels.insert(cels.end(), numberAfter('*', 1), cel);
        }
    }
    return cels;
}

// Splits the keys by property: a track takes just the keys that name its property, and runs
// straight past the others. `scale` feeds both scale tracks, unless a key also has `scaleX` or
// `scaleY`, which wins for its own axis.
std::vector<Track> tracksOf(const Json& keys) {
    struct Property {
        double DisplayObject::*member;
        const char* field;
        const char* sharedField;
    };
    constexpr Property PROPERTIES[] = {{&DisplayObject::x, "x", "x"},
                                       {&DisplayObject::y, "y", "y"},
                                       {&DisplayObject::scaleX, "scaleX", "scale"},
                                       {&DisplayObject::scaleY, "scaleY", "scale"},
                                       {&DisplayObject::rotation, "rotation", "rotation"},
                                       {&DisplayObject::alpha, "alpha", "alpha"}};
    using enum Track::Ease;
    std::vector<Track> tracks;
    for (const Property& property : PROPERTIES) {
        Track track{property.member, {}};
        for (const Json& key : keys) {
            const char* field =
                key.contains(property.field) ? property.field : property.sharedField;
            if (key.contains(field)) {
                const auto ease = choose<Track::Ease>(key, "ease",
                                                      {{"linear", Linear},
                                                       {"in", In},
                                                       {"out", Out},
                                                       {"inOut", InOut},
                                                       {"step", Step}});
                track.keys.push_back({key.at("frame"), key[field], ease});
            }
        }
        // A property with no keys gets no track, because `valueAt` and `naturalLength` both rely
        // on there being at least one.
        if (!track.keys.empty()) {
            // `valueAt` searches by frame and so needs them sorted. The sort is stable: of two
            // keys for one frame, the one written later holds from that frame on.
            std::ranges::stable_sort(track.keys, {}, &Track::Key::frame);
            tracks.push_back(std::move(track));
        }
    }
    return tracks;
}

// The x and y keys must move along with `at`: a track overwrites the position in each frame the
// parent enters, so copies would otherwise land on top of one another.
void shift(Placement& child, Vec2 by) {
    child.at += by;
    for (Track& track : child.tracks) {
        for (Track::Key& key : track.keys) {
            key.value += track.property == &DisplayObject::x ? by.x : 0;
            key.value += track.property == &DisplayObject::y ? by.y : 0;
        }
    }
}

// If both are given, `letters` wins over `text`. A font is required, and its absence throws.
Symbol::Text textOf(const Json& json) {
    using enum TextAlign;
    const bool asLetters = json.contains("letters");
    return {.content = json[asLetters ? "letters" : "text"],
            .fontName = json.at("font"),
            .style = {.color = colorOf(json, "color"),
                      .outline = colorOf(json, "outline"),
                      .shadow = colorOf(json, "shadow"),
                      .align = choose<TextAlign>(
                          json, "align", {{"left", Left}, {"center", Center}, {"right", Right}})},
            .asLetters = asLetters};
}

// The longest of the cel sequence, the last frame of any child that has one, and the last key of
// any track; at least 1. A child with no `during` and no keys adds nothing.
int naturalLength(const Symbol& symbol) {
    int frames = std::max(1, static_cast<int>(symbol.sequence.size()));
    for (const Placement& child : symbol.children) {
        frames = std::max(frames, child.lastFrame.value_or(1));
        for (const Track& track : child.tracks) {
            // The last key is the latest one because `tracksOf` sorted them.
            frames = std::max(frames, track.keys.back().frame);
        }
    }
    return frames;
}

// Reads the entries of one file. Picture names are relative to `folder`, the one that holds the
// JSON file, and the shelf belongs to the caller, so pictures can be shared beyond this file.
struct SymbolReader {
    std::filesystem::path folder;
    PictureShelf& pictures;

    std::shared_ptr<Symbol> read(const Json& json) {
        using enum Symbol::Play;
        requireKnownFields(json);
        auto symbol = std::make_shared<Symbol>();
        readPicture(json, *symbol);
        readArea(json, *symbol);
        if (json.contains("text") || json.contains("letters")) {
            symbol->text = textOf(json);
        }
        if (json.contains("glyphs")) {
            symbol->glyphs = {json["glyphs"], json.value("spacing", 1), json.value("space", 3), {}};
            // Characters are counted in bytes, and each needs a cel of its own.
            if (!symbol->picture ||
                symbol->picture->celCount() < std::ssize(symbol->glyphs->characters)) {
                throw AssetError("more glyphs than cels");
            }
        }
        if (const auto children = json.find("children"); children != json.end()) {
            for (const Json& child : *children) {
                readChild(child, symbol->children);
            }
        }
        symbol->isButton = json.value("button", false);
        symbol->isProp = json.value("prop", false);
        // Must come after the picture and children, from which the default length is taken.
        // `loopFrom` is then held within 1 and this length, so that a loop can't jump past the
        // end.
        symbol->frames = std::max(1, json.value("frames", naturalLength(*symbol)));
        symbol->loopFrom = std::clamp(json.value("loopFrom", 1), 1, symbol->frames);
        // A button stands still, and its `play` field is not even looked at.
        symbol->play = symbol->isButton
                           ? Stop
                           : choose<Symbol::Play>(json, "play",
                                                  {{"loop", Loop}, {"once", Once}, {"stop", Stop}});
        return symbol;
    }

    void readPicture(const Json& json, Symbol& symbol) {
        if (!json.contains("picture")) {
            return;
        }
        // Normalized, so that `a/../b.png` and `b.png` find the same picture on the shelf.
        const auto file =
            (folder / (json["picture"].get<std::string>() + ".png")).lexically_normal();
        const Vec2 cel = pairOr(json, "cel", {});
        const int width = static_cast<int>(cel.x);
        const int height = static_cast<int>(cel.y);
        // A reference into the shelf: a new key gives a null entry, which is filled just below.
        // Without a `cel` field both sizes are 0.
        auto& picture = pictures[{file.string(), width, height}];
        if (!picture) {
            picture = std::make_shared<Picture>(file, width, height);
        }
        symbol.picture = picture;
        const int count = picture->celCount();
        // By default the cels run through once, one per frame. A bare number such as `5` is also
        // accepted, by way of its text.
        const Json sequence = json.value("sequence", Json("1-" + std::to_string(count)));
        symbol.sequence = parseSequence(
            sequence.is_string() ? sequence.get<std::string>() : sequence.dump(), count);
    }

    // Needs the picture to have been read, because the cel gives the default size and the limit
    // for the borders. `area` places the symbol's origin at (0, 0), so its corner is minus the
    // origin.
    static void readArea(const Json& json, Symbol& symbol) {
        Vec2 cel;
        if (symbol.picture) {
            cel = {static_cast<double>(symbol.picture->celWidth()),
                   static_cast<double>(symbol.picture->celHeight())};
        }
        const Vec2 size = pairOr(json, "size", cel);
        const bool centred = json.value("origin", Json()) == "center";
        const Vec2 origin = centred ? size / 2 : pairOr(json, "origin", {});
        symbol.hasFixedSize = json.contains("size");
        symbol.area = {-origin.x, -origin.y, size.x, size.y};
        // A centred cel is centred by its own size, not by the area's: with a size of 100 by 40
        // and a cel of 20 by 20, the area starts at (-50, -20) and the cel at (-10, -10).
        symbol.celCorner = centred ? -cel / 2 : -origin;
        if (json.contains("fill")) {
            symbol.fill = paintOf(json["fill"]);
        }
        if (json.contains("slice")) {
            const Json& border = json["slice"];
            // The order is left, top, right, bottom. If `slice` is given, `tile` is ignored.
            symbol.slice = {border.at(0), border.at(1), border.at(2), border.at(3)};
        } else if (json.value("tile", false)) {
            symbol.slice = Symbol::Slice{};
        }
        // Borders that just fill the cel are allowed. With no picture the cel is 0 by 0, so any
        // positive border throws.
        if (symbol.slice && (symbol.slice->left + symbol.slice->right > cel.x ||
                             symbol.slice->top + symbol.slice->bottom > cel.y)) {
            throw AssetError("the slice's borders are wider than the cel");
        }
    }

    // Appends the child once, or as often as `repeat` says; a count of 0 or less appends nothing.
    void readChild(const Json& json, std::vector<Placement>& children) {
        using enum BlendMode;
        requireKnownFields(json);
        Placement child{
            .symbolName = json.value("symbol", ""),
            .described = json.contains("symbol") ? nullptr : read(json),
            .name = json.value("name", ""),
            .at = pairOr(json, "at", {}),
            .scale = pairOr(json, "scale", {1, 1}),
            .rotation = json.value("rotation", 0.0),
            .alpha = json.value("alpha", 1.0),
            .visible = json.value("visible", true),
            .blend = choose<BlendMode>(
                json, "blend", {{"normal", Normal}, {"hardLight", HardLight}, {"add", Add}}),
            .mask = json.value("mask", ""),
            .start = std::max(1, json.value("start", 1)),
            .sync = json.value("sync", false),
            .tracks = tracksOf(json.value("keys", Json::array()))};
        // Both ends are included. Without `during` the child stays from frame 1 on, with no last
        // frame.
        if (json.contains("during")) {
            child.firstFrame = json["during"].at(0);
            child.lastFrame = json["during"].at(1).get<int>();
        }
        const Json repeat = json.value("repeat", Json::object());
        // Each copy is pushed before the next is shifted, so the first stays where it was
        // described. A count of 3, a step of [10, 0] and a stagger of 2 give offsets of 0, 10 and
        // 20 and, from a start of 1, starts of 1, 3 and 5. Copies described in place share one
        // symbol.
        for (int copies = repeat.value("count", 1); copies > 0; --copies) {
            children.push_back(child);
            shift(child, pairOr(repeat, "step", {}));
            child.start += std::max(0, repeat.value("stagger", 0));
        }
    }
};

}  // namespace

std::vector<std::shared_ptr<Symbol>> readSymbolFile(const std::filesystem::path& file,
                                                    const std::filesystem::path& artFolder,
                                                    PictureShelf& pictures) {
    SymbolReader reader{file.parent_path(), pictures};
    std::vector<std::shared_ptr<Symbol>> symbols;
    // Kept up to date in the loop, so that an error names the entry being read, or just the file
    // if the JSON itself can't be parsed.
    std::string culprit = file.string();
    try {
        const Json json = Json::parse(std::ifstream(file));
        for (const auto& entry : json.items()) {
            culprit = file.string() + ", symbol " + entry.key();
            Symbol& symbol = *symbols.emplace_back(reader.read(entry.value()));
            // Set here and not in `read`, so that symbols described in place keep an empty name.
            symbol.name = entry.key();
            symbol.file = file.lexically_relative(artFolder).replace_extension().string();
        }
    } catch (const std::exception& error) {
        throw AssetError(culprit + ": " + error.what());
    }
    return symbols;
}

}  // namespace morvane
