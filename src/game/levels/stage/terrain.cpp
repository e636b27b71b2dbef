/*
 * Paints terrain chunk by chunk from boxes that may overlap, touch or be turned. `makeTerrain`
 * looks up the pieces and stretches the boxes once, then hands the layer a function that paints a
 * chunk. For each material that reaches the chunk, a `Dresser` merges the boxes into a grid of
 * solid and air pixels, lays the fill, finds the rim and lays edges and then corners along it.
 * Since the rim comes from the merged grid, boxes that join show no seam. Patterns and variants
 * are chosen by map position, so that they carry on from one chunk to the next.
 */
#include "game/levels/stage/terrain.h"

#include <algorithm>
#include <array>

#include "engine/assets/library.h"
#include "engine/assets/symbol.h"
#include "engine/display/scenery_layers.h"
#include "engine/math/scalar.h"

namespace morvane {
namespace {

constexpr int MARGIN = 32;        // px around a chunk whose edges can reach into it
constexpr int CORE_DEPTH = 20;    // px from the air at which the core begins to show
constexpr int CORE_BLEND = 8;     // px over which it takes the fill's place
constexpr double OVERSCAN = 512;  // px
// Side of the square grid that is worked out for a chunk: the visible part with a margin on both
// sides.
constexpr int SPAN = Chunk::SIZE + 2 * MARGIN;

// Thresholds from 0 to 15, each used once, which scatter the change from fill to core over a 4 by
// 4 pattern.
constexpr int DITHER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

/// A pixel, or a step between pixels.
struct Cell {
    int x = 0;
    int y = 0;

    friend Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
    friend Cell operator-(Cell a, Cell b) { return {a.x - b.x, a.y - b.y}; }
    friend Cell operator*(Cell a, int factor) { return {a.x * factor, a.y * factor}; }
};

// `outward` is the step from the material into the air. Y grows downwards, so `Under` faces {0,
// 1}.
struct Piece {
    const char* name;
    Cell outward;
};

// In the order in which they are laid.
constexpr std::array<Piece, 4> EDGES{
    {{"Left", {-1, 0}}, {"Right", {1, 0}}, {"Under", {0, 1}}, {"Top", {0, -1}}}};
constexpr std::array<Piece, 4> CORNERS{
    {{"UnderLeft", {-1, 1}}, {"UnderRight", {1, 1}}, {"TopLeft", {-1, -1}}, {"TopRight", {1, -1}}}};

// A material ready to paint. `core` and the corners may be null, and are then not laid; the fill
// and the four edges are required. The indexes of `edges` and `corners` are those of `EDGES` and
// `CORNERS`. The symbols belong to the library.
struct Material {
    std::vector<TerrainBox> boxes;
    const Symbol* fill = nullptr;
    const Symbol* core = nullptr;
    std::array<const Symbol*, 4> edges{};
    std::array<const Symbol*, 4> corners{};
};

// Rounds down where plain division rounds towards zero: -1 by 32 gives -1, not 0. Without this,
// the repeats on both sides of the map's zero line would share a number. `by` must be positive.
int floorDivide(int value, int by) {
    return (value >= 0 ? value : value - by + 1) / by;
}

// The result lies from 0 to `period` - 1 for negative values too: -1 in a period of 32 gives 31.
int wrap(int value, int period) {
    return value - floorDivide(value, period) * period;
}

/// The variant of a piece that belongs to a place: always the same, but with no pattern to it.
const Surface& variantAt(const Symbol& piece, Cell place) {
    // The arithmetic is unsigned, so that negative places and overflow wrap in a defined way. The
    // piece needs at least one entry in its sequence, as the hash is reduced by its length.
    std::uint32_t hash = static_cast<std::uint32_t>(place.x) * 0x9E3779B1U ^
                         static_cast<std::uint32_t>(place.y) * 0x85EBCA77U;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6DU;
    hash ^= hash >> 13;
    return piece.picture->cel(piece.sequence[hash % piece.sequence.size()]);
}

/// The pixel of a piece's cel that lies on the surface or corner pixel it is laid on.
Cell anchorOf(const Symbol& piece, Cell outward) {
    // The cel's origin is a line between two pixels, and the solid one lies on the side away from
    // `outward`. With a `celCorner.x` of -8, a left face takes column 8 and a right face column 7.
    return {whole(-piece.celCorner.x) - (outward.x > 0 ? 1 : 0),
            whole(-piece.celCorner.y) - (outward.y > 0 ? 1 : 0)};
}

/// Dresses one material in one chunk. Cells count from the corner of the chunk's margin.
class Dresser {
public:
    // Keeps a reference to the material, which must outlive the dresser.
    Dresser(const Material& material, Chunk chunk)
        : material(material),
          origin{chunk.column * Chunk::SIZE - MARGIN, chunk.row * Chunk::SIZE - MARGIN} {
        // Boxes that touch only the margin count as well, because their edges can reach into the
        // visible part.
        const Rect area = chunk.area().grown(MARGIN);
        for (const TerrainBox& box : material.boxes) {
            if (const Rect part = box.toMap.apply(box.area).intersection(area); !part.isEmpty()) {
                rasterise(box, part);
            }
        }
    }

    // The grid is allocated when the first box reaches the area, so no grid means no material
    // here. `paintOn` must not be called then.
    bool isEmpty() const { return depth.empty(); }

    void paintOn(Surface& surface) {
        target = &surface;
        // Without a core the depths stay at `DEEP`, which does no harm: all that follows asks only
        // whether a pixel is solid.
        if (material.core) {
            measureDepths();
        }
        layFill();
        const std::vector<Cell> rim = findRim();
        // Each side is laid along the whole rim before the next begins, so where strips cross, the
        // later side in `EDGES` covers the earlier. Corners come last and cover the ends of the
        // strips.
        for (std::size_t side = 0; side < EDGES.size(); ++side) {
            for (const Cell cell : rim) {
                if (faces(cell, EDGES[side].outward)) {
                    layEdge(*material.edges[side], cell, EDGES[side].outward);
                }
            }
        }
        for (std::size_t side = 0; side < CORNERS.size(); ++side) {
            for (const Cell cell : rim) {
                if (material.corners[side] && isCorner(cell, CORNERS[side].outward)) {
                    layCorner(*material.corners[side], cell, CORNERS[side].outward);
                }
            }
        }
    }

private:
    // One below the largest byte, since measuring adds 1 to a neighbour. From 255 that would wrap
    // to 0 and turn solid pixels into air.
    static constexpr std::uint8_t DEEP = 254;

    void rasterise(const TerrainBox& box, const Rect& part) {
        // Only the first box makes the grid and fills it with zeros. For later ones the size is
        // unchanged, so their pixels join those already set.
        depth.resize(static_cast<std::size_t>(SPAN) * SPAN);
        const Matrix toBox = box.toMap.inverted();
        // With no turn or skew the box fills its bounds, and whole rows can be set at once.
        // Otherwise each pixel's centre is taken back into the box's own space and tested there.
        const bool upright = box.toMap.b == 0 && box.toMap.c == 0;
        const int left = nearest(part.x);
        const int right = nearest(part.right());
        for (int y = nearest(part.y); y < nearest(part.bottom()); ++y) {
            std::uint8_t* row = depthRow(y - origin.y);
            if (upright) {
                std::fill(row + (left - origin.x), row + (right - origin.x), DEEP);
                continue;
            }
            for (int x = left; x < right; ++x) {
                if (box.area.contains(toBox.apply(Vec2{x + 0.5, y + 0.5}))) {
                    row[x - origin.x] = DEEP;
                }
            }
        }
    }

    std::uint8_t* depthRow(int y) { return depth.data() + static_cast<std::ptrdiff_t>(y) * SPAN; }

    bool isSolid(Cell cell) const {
        // Outside the grid the nearest border pixel answers, so material or air that reaches the
        // border is taken to go on.
        return depth[std::clamp(cell.y, 0, SPAN - 1) * SPAN + std::clamp(cell.x, 0, SPAN - 1)] != 0;
    }

    /// Turns each solid pixel's value into its distance from the air, along rows and columns.
    void measureDepths() {
        const auto step = [](std::uint8_t& own, std::uint8_t neighbour) {
            own = std::min<std::uint8_t>(own, neighbour + 1);
        };
        // One pass runs down and the other up, both in the same loop. The sideways passes then
        // build on these results, so the distance is the sum of the steps along both axes.
        for (int y = 1; y < SPAN; ++y) {
            for (const auto& [row, from] : {std::pair{depthRow(y), depthRow(y - 1)},
                                            {depthRow(SPAN - 1 - y), depthRow(SPAN - y)}}) {
                for (int x = 0; x < SPAN; ++x) {
                    step(row[x], from[x]);
                }
            }
        }
        // Only visible rows are needed, as `layFill` reads no others. The passes start in the
        // margin so that air there counts. Air beyond the 32 px margin can't matter, because the
        // core is complete at a depth of 28.
        for (int y = MARGIN; y < SPAN - MARGIN; ++y) {
            std::uint8_t* row = depthRow(y);
            for (int x = 1; x < SPAN - MARGIN; ++x) {
                step(row[x], row[x - 1]);
                step(row[SPAN - 1 - x], row[SPAN - x]);
            }
        }
    }

    /// The colours that a repeating piece has along one row of the chunk.
    std::array<std::uint32_t, Chunk::SIZE> repeatedRow(const Symbol& piece, int y) const {
        std::array<std::uint32_t, Chunk::SIZE> colors;
        const int width = piece.picture->celWidth();
        const int height = piece.picture->celHeight();
        // Goes in stretches that end where the cel does. With a width of 64 and a start at map x
        // 50, the first stretch is 14 pixels and the next begins at column 0 of the neighbouring
        // repeat, which may be another variant.
        for (int done = 0; done < Chunk::SIZE;) {
            const Cell at = origin + Cell{MARGIN + done, y};
            const Surface& cel =
                variantAt(piece, {floorDivide(at.x, width), floorDivide(at.y, height)});
            const int from = wrap(at.x, width);
            const int count = std::min(width - from, Chunk::SIZE - done);
            for (int index = 0; index < count; ++index) {
                colors[done + index] = cel.pixel(from + index, wrap(at.y, height));
            }
            done += count;
        }
        return colors;
    }

    void layFill() {
        for (int y = MARGIN; y < SPAN - MARGIN; ++y) {
            const std::uint8_t* row = depthRow(y) + MARGIN;
            if (std::all_of(row, row + Chunk::SIZE,
                            [](std::uint8_t value) { return value == 0; })) {
                continue;
            }
            const auto fill = repeatedRow(*material.fill, y);
            // Without a core the fill stands in for it, and the choice below makes no difference.
            const auto core = material.core ? repeatedRow(*material.core, y) : fill;
            std::uint32_t* pixels = target->row(y - MARGIN);
            for (int x = 0; x < Chunk::SIZE; ++x) {
                if (row[x] != 0) {
                    // At a depth of 20 no pixel takes the core. At 21 the thresholds 0 and 1 do,
                    // at 24 half of the 16, and from 28 on all of them.
                    const bool deep =
                        (row[x] - CORE_DEPTH) * 16 > DITHER[y % 4][x % 4] * CORE_BLEND;
                    blend(pixels[x], deep ? core[x] : fill[x]);
                }
            }
        }
    }

    /// The solid pixels that touch the air.
    std::vector<Cell> findRim() {
        // The outermost ring is left out so that all four neighbours exist. The rest of the margin
        // is included, because strips laid from there can reach the chunk.
        std::vector<Cell> rim;
        for (int y = 1; y < SPAN - 1; ++y) {
            const std::uint8_t* row = depthRow(y);
            for (int x = 1; x < SPAN - 1; ++x) {
                if (row[x] && !(row[x - 1] && row[x + 1] && row[x - SPAN] && row[x + SPAN])) {
                    rim.push_back({x, y});
                }
            }
        }
        return rim;
    }

    /// Whether a rim pixel is part of a face that looks that way. A slope has steps that look
    /// sideways and a leaning wall steps that look up; these do not count.
    bool faces(Cell cell, Cell outward) const {
        // Looks 3 px along the face to either side, where the surface may have moved by up to
        // `lean`. On a 45 degree slope it moves by 3, which is within the 5 allowed for top and
        // under but beyond the 1 allowed for walls, so the slope is dressed as a top. One side is
        // enough, or faces would lose their ends.
        const Cell along{outward.y, outward.x};
        const int lean = outward.x == 0 ? 5 : 1;  // px in 3
        const auto goesOn = [&](Cell further) {
            return isSolid(further - outward * lean) && !isSolid(further + outward * (lean + 1));
        };
        return !isSolid(cell + outward) && (goesOn(cell + along * 3) || goesOn(cell - along * 3));
    }

    bool isCorner(Cell cell, Cell outward) const {
        constexpr int ARM = 4;  // px that both faces must run straight
        const Cell across{outward.x, 0};
        const Cell down{0, outward.y};
        // Both neighbours must be air, and 4 px back along each face there must still be solid
        // with air outside it. The steps of a slope fail this, and so get no corner pieces.
        return !isSolid(cell + across) && !isSolid(cell + down) && isSolid(cell - across * ARM) &&
               !isSolid(cell - across * ARM + down) && isSolid(cell - down * ARM) &&
               !isSolid(cell - down * ARM + across);
    }

    /// One line of a strip, into the material as far as that goes and out into the air likewise.
    void layEdge(const Symbol& piece, Cell cell, Cell outward) {
        const int width = piece.picture->celWidth();
        const int height = piece.picture->celHeight();
        const Cell inMap = origin + cell;
        const bool isWall = outward.x != 0;
        // Along the face the variant changes with each repeat of the cel. Across it the place is
        // counted in whole chunks, so a surface that climbs a few pixels keeps its variant unless
        // it crosses a chunk line.
        const Cell place =
            isWall ? Cell{floorDivide(inMap.x, Chunk::SIZE), floorDivide(inMap.y, height)}
                   : Cell{floorDivide(inMap.x, width), floorDivide(inMap.y, Chunk::SIZE)};
        const Surface& cel = variantAt(piece, place);
        Cell anchor = anchorOf(piece, outward);
        (isWall ? anchor.y : anchor.x) = isWall ? wrap(inMap.y, height) : wrap(inMap.x, width);
        // Starts on the rim pixel itself and stops at the first air, so a strip laid on thin
        // material does not come out on its far side. The loop below likewise stops at the next
        // solid pixel across a gap.
        for (int step = 0; step < MARGIN && isSolid(cell - outward * step); ++step) {
            copy(cel, anchor - outward * step, cell - outward * step);
        }
        for (int step = 1; step < MARGIN && !isSolid(cell + outward * step); ++step) {
            copy(cel, anchor + outward * step, cell + outward * step);
        }
    }

    void layCorner(const Symbol& piece, Cell cell, Cell outward) {
        const Surface& cel = variantAt(piece, origin + cell);
        // Where the cel's top left pixel goes, so that its anchor falls on the rim pixel.
        const Cell corner = cell - anchorOf(piece, outward);
        for (int y = 0; y < cel.height(); ++y) {
            for (int x = 0; x < cel.width(); ++x) {
                copy(cel, {x, y}, corner + Cell{x, y});
            }
        }
    }

    void copy(const Surface& cel, Cell from, Cell to) {
        const auto lies = [](Cell cell, const Surface& on) {
            return cell.x >= 0 && cell.y >= 0 && cell.x < on.width() && cell.y < on.height();
        };
        // From grid to chunk pixels. Whatever falls outside the chunk or the cel is dropped, which
        // lets the callers run on into the margin and past a strip's ends.
        to = to - Cell{MARGIN, MARGIN};
        if (lies(from, cel) && lies(to, *target)) {
            blend(target->row(to.y)[to.x], cel.pixel(from.x, from.y));
        }
    }

    static void blend(std::uint32_t& under, std::uint32_t over) {
        // An alpha of 255 leaves 0 of what is below, and an alpha of 0 leaves 256, which is
        // exactly all of it. `over` is added as it is, so its colours must already be multiplied
        // by its alpha. The masks treat two channels at a time, far enough apart not to spill into
        // each other.
        const std::uint32_t rest = 256 - (over >> 24) - (over >> 31);
        under = over + ((under & 0xFF00FF) * rest >> 8 & 0xFF00FF) +
                ((under >> 8 & 0xFF00FF) * rest & 0xFF00FF00);
    }

    const Material& material;
    Cell origin;  // in the map
    /// 0 in the air.
    std::vector<std::uint8_t> depth;
    // Set by `paintOn` before anything is laid.
    Surface* target = nullptr;
};

TerrainBox withOverscan(const TerrainBox& box, const Rect& map) {
    // A turned or skewed box has no side that lies along the map's edge, so it is left as it is.
    if (box.toMap.b != 0 || box.toMap.c != 0) {
        return box;
    }
    const Rect own = box.toMap.apply(box.area);
    const Rect far = map.grown(OVERSCAN);
    const double left = own.x <= map.x ? std::min(own.x, far.x) : own.x;
    const double right =
        own.right() >= map.right() ? std::max(own.right(), far.right()) : own.right();
    // The top is stretched only if the box also reaches down into the map. One from y -40 to 0
    // over a map that starts at 0 keeps its height.
    const double top = own.y <= map.y && own.bottom() > map.y ? std::min(own.y, far.y) : own.y;
    const double bottom =
        own.bottom() >= map.bottom() ? std::max(own.bottom(), far.bottom()) : own.bottom();
    return {{left, top, right - left, bottom - top}, {}};
}

Material prepare(const TerrainMaterial& wanted, const Rect& map) {
    // `symbol` is used for the pieces a theme must have, `findSymbol` for those it may lack.
    Material material{.fill = &library::symbol(wanted.prefix + "Fill"),
                      .core = library::findSymbol(wanted.prefix + "Core")};
    for (std::size_t side = 0; side < EDGES.size(); ++side) {
        material.edges[side] = &library::symbol(wanted.prefix + EDGES[side].name);
        material.corners[side] = library::findSymbol(wanted.prefix + CORNERS[side].name);
    }
    for (const TerrainBox& box : wanted.boxes) {
        material.boxes.push_back(withOverscan(box, map));
    }
    return material;
}

}  // namespace

DisplayPtr makeTerrain(const std::vector<TerrainMaterial>& materials, const Rect& map) {
    std::vector<Material> prepared;
    prepared.reserve(materials.size());
    for (const TerrainMaterial& material : materials) {
        prepared.push_back(prepare(material, map));
    }
    // The function keeps its own copy of the materials, because it is called for chunks after
    // `makeTerrain` has returned.
    return std::make_shared<ChunkLayer>(map.grown(OVERSCAN), [prepared](Chunk chunk) {
        // Stays null if no material reaches the chunk, so empty chunks get no surface.
        std::unique_ptr<Surface> pixels;
        for (const Material& material : prepared) {
            if (Dresser dresser(material, chunk); !dresser.isEmpty()) {
                if (!pixels) {
                    pixels = std::make_unique<Surface>(Chunk::SIZE, Chunk::SIZE, true);
                }
                dresser.paintOn(*pixels);
                pixels->markChanged();
            }
        }
        return pixels;
    });
}

}  // namespace morvane
