/*
 * Goes through the placed clips of a map and throws for the first thing that is missing or
 * unusable. `checkMap` looks for the required symbols first, because the later checks of a
 * position read the `DownRightCorner` without asking whether there is one. It then puts each clip
 * to a single `Checker`, in map order, which answers with a message or null. The checker remembers
 * the route numbers it has met, so a clip must be put to it only once.
 */
#include "game/levels/stage/map_check.h"

#include <algorithm>
#include <set>
#include <span>

#include "game/levels/collisions/checkpoint.h"
#include "game/levels/script_manager.h"
#include "game/levels/world_layer.h"

namespace morvane {
namespace {

constexpr double CHAIN_LINK = 7;        // px
constexpr double SHORTEST_PLANK = 18;   // px; its two round ends alone take 16
constexpr double THINNEST_MACHINE = 4;  // px; its body is a pixel smaller all round
constexpr int LONGEST_WIRE = 2048;      // px; every 8 are a body

using Symbols = std::initializer_list<std::string_view>;

/// A device's box, as the device works it out: its unturned size about its point.
Rect boxAround(const Clip& device) {
    // The sizes are taken as absolute values because a mirrored device has a negative scale: 40 px
    // at a `scaleX` of -0.5 is a box 20 px wide. Rotation is left out.
    const Rect natural = device.localBounds();
    return Rect::around(device.position(), std::abs(natural.width * device.scaleX) / 2,
                        std::abs(natural.height * device.scaleY) / 2);
}

// Judges one clip at a time against an index of them all. The index holds plain pointers, so the
// placed clips must outlive the checker.
class Checker {
public:
    explicit Checker(const std::vector<ClipPtr>& placed) : markers(placed) {}

    bool has(std::string_view symbol) const { return !markers.find(symbol).empty(); }

    /// What is wrong with an object, or null.
    const char* faultOf(const Clip& object) {
        const auto is = [&](Symbols symbols) {
            return std::ranges::count(symbols, object.symbolName()) > 0;
        };
        if (is({"HeroTile"})) {
            return faultOfStart(object);
        }
        if (is({"FirstCheckpointTile", "CheckpointTile"})) {
            return faultOfPlace(CheckpointCollision::restorePointOf(object.position()),
                                "the hero would come back left of the map",
                                "the hero would come back right of or below the DownRightCorner");
        }
        // Read before the symbol is known. Only the gate buttons, platforms and wires below make
        // use of it.
        const int number = ScriptManager::getSecondParamValue(object.name);
        if (is({"ButtonGateButtonSprite"})) {
            return hasNumbered("ButtonGateGateScriptSprite", 2, number)
                       ? nullptr
                       : "no ButtonGateGateScriptSprite has its gate number";
        }
        if (is({"PlatformCollisionSprite"})) {
            // `insert` reports false for a number already in the set, so the first platform of a
            // route passes and the second gets the fault.
            if (!routes.insert(number).second) {
                return "another platform has its route number";
            }
            return hasNumbered("PlatformPoint", 1, number)
                       ? nullptr
                       : "no PlatformPoint has its route number";
        }
        if (is({"LightningWireSprite"})) {
            // Both ends are allowed. At one body for every 8 px, the longest wire makes 256 of
            // them.
            return number >= 1 && number <= LONGEST_WIRE ? nullptr
                                                         : "its name gives no usable length";
        }
        const Rect box = boxAround(object);
        // The spinning circles are listed here and again further down: they must be thick enough
        // and also touch a spike marker. The first fault found is the one reported.
        if (is({"BoxElement", "SpinningSquareTile", "SpinningCounterclockwiseSquareTile",
                "TunnelCircleTile", "SpinningCircleSpriteClockwise",
                "SpinningCircleSpriteCounterClockwise"}) &&
            std::min(box.width, box.height) < THINNEST_MACHINE) {
            return "it is too thin";
        }
        // Both the unturned width and the clip's own `width()` must reach the minimum. With 20 px
        // in one and 17 in the other, the plank is refused.
        if (is({"PitTile", "SpinningPitSprite"}) &&
            std::min(box.width, object.width()) < SHORTEST_PLANK) {
            return "it is too short";
        }
        if (is({"PitTile"})) {
            return faultOfPlank(object);
        }
        if (is({"PitCircleTile"}) && overlapping(object, {"RopeTile"}).empty()) {
            return "no RopeTile overlaps it";
        }
        if (is({"SpinningCircleSpriteClockwise", "SpinningCircleSpriteCounterClockwise"}) &&
            overlapping(object, {"TopSpike", "RightSpike", "BottomSpike", "LeftSpike"}).empty()) {
            return "no spike marker overlaps it";
        }
        if (is({"LaserVerticalLeftSprite", "LaserVerticalRightSprite", "LaserHorizontalTopSprite",
                "LaserHorizontalBottomSprite"}) &&
            overlapping(object, {"VerticalLaserArea"}).empty()) {
            return "no VerticalLaserArea overlaps it";
        }
        // A clip whose symbol is in none of the lists ends up here too, and passes.
        return nullptr;
    }

private:
    // An invisible marker does not count, even if its number matches. `parameter` says which
    // number in the marker's name to compare: the second for a gate, the first for a platform
    // point.
    bool hasNumbered(std::string_view symbol, int parameter, int number) const {
        return std::ranges::any_of(markers.find(symbol), [&](const Clip* marker) {
            return marker->visible &&
                   ScriptManager::getParamValue(marker->name, parameter) == number;
        });
    }

    // The markers that remain are still in map order, since erasing keeps the order that `find`
    // gave them.
    std::vector<Clip*> overlapping(const Clip& device, Symbols symbols) const {
        std::vector<Clip*> found = markers.find(std::span(symbols.begin(), symbols.size()));
        std::erase_if(found, [&](const Clip* marker) {
            return !markerBox(*marker).intersects(boxAround(device));
        });
        return found;
    }

    /// A map has one start.
    const char* faultOfStart(const Clip& heroTile) const {
        // `find` answers in map order and the clips are compared by address, so the first
        // `HeroTile` passes and each later one is refused. The list can't be empty here, as
        // `heroTile` itself is in it.
        if (markers.find("HeroTile").front() != &heroTile) {
            return "another HeroTile comes before it";
        }
        const auto [x, y] = ScriptManager::spawnPointOf(heroTile);
        return faultOfPlace({static_cast<double>(x), static_cast<double>(y)},
                            "the hero would start left of the map",
                            "the hero would start right of or below the DownRightCorner");
    }

    /// The hero starts and comes back inside the map: its sky above it is open, the rest walled
    /// in. Null there, and otherwise the fault for the side that the point lies beyond.
    const char* faultOfPlace(Vec2 point, const char* left, const char* rightOrBelow) const {
        // With several corners the last one counts, as it does in `buildStage`, which overwrites
        // its extent at each. There must be at least one, which `checkMap` has made sure of before
        // it asks about any object.
        const Clip& corner = *markers.find("DownRightCorner").back();
        if (point.x < 0) {
            return left;
        }
        // The corner's own point is already outside: with the corner at x 2000, a hero at 1999 is
        // accepted and one at 2000 is not.
        return point.x < corner.x && point.y < corner.y ? nullptr : rightOrBelow;
    }

    const char* faultOfPlank(const Clip& plank) const {
        const Clip* left = nullptr;
        const Clip* right = nullptr;
        // A rope exactly at the plank's middle counts as left. If several lie on one side, the
        // last in map order is used.
        for (const Clip* rope : overlapping(plank, {"RopeTile"})) {
            (rope->x > plank.x ? right : left) = rope;
        }
        if (!left || !right) {
            return "it needs a RopeTile overlapping it on each side of its middle";
        }
        // Y grows downwards, so this is how far the rope's point lies above the plank's. With the
        // plank at y 100, a rope at 93 leaves one link of 7 px and passes, while one at 94 is
        // refused.
        return plank.y - right->y < CHAIN_LINK ? "its right-hand rope is too short for a chain"
                                               : nullptr;
    }

    StageMarkers markers;
    // Route numbers of the platforms judged so far.
    std::set<int> routes;
};

}  // namespace

void checkMap(const MapFile& map, const std::vector<ClipPtr>& placed, MapNeeds needs) {
    Checker checker(placed);
    // The first three are needed by every map, the last two only if the level asks for them.
    const std::pair<const char*, bool> essentials[] = {{"HeroTile", true},
                                                       {"DownRightCorner", true},
                                                       {"FirstCheckpointTile", true},
                                                       {"LevelCompleteSpotSprite", needs.exit},
                                                       {"AcidCollisionArea", needs.risingAcid}};
    for (const auto& [symbol, needed] : essentials) {
        if (needed && !checker.has(symbol)) {
            throw map.error(std::string("the map has no ") + symbol);
        }
    }
    // `placed` and `map.objects` run in parallel. The index is what ties a faulty clip to the map
    // object named in the error, so neither may be filtered or reordered beforehand.
    for (std::size_t index = 0; index < placed.size(); ++index) {
        if (const char* fault = checker.faultOf(*placed[index])) {
            throw map.error(map.objects[index], fault);
        }
    }
}

}  // namespace morvane
