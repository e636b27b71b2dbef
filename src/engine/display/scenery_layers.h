// Layers for things that never move, whose cost follows the screen and not the size of the map.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/display/display_object.h"

namespace morvane {

class Surface;

/// A square of the grid that both layers cut the plane into.
struct Chunk {
    static constexpr int SIZE = 128;  // px

    int column = 0;
    int row = 0;

    Rect area() const {
        return {static_cast<double>(column) * SIZE, static_cast<double>(row) * SIZE, SIZE, SIZE};
    }
    friend auto operator<=>(const Chunk&, const Chunk&) = default;
};

/// Holds display objects, and draws only those near the screen, in the order in which they came.
class SpriteLayer : public DisplayObject {
public:
    void add(DisplayPtr sprite);

    Rect localBounds() const override { return covered; }
    void paint(Painter& painter) const override;

private:
    std::vector<DisplayPtr> sprites;
    std::map<Chunk, std::vector<std::size_t>> spritesByChunk;
    std::vector<std::size_t> largeSprites;
    Rect covered;
};

/// A picture that is made a chunk at a time, and kept only around the screen.
class ChunkLayer : public DisplayObject {
public:
    /// Gives a chunk's pixels, or null where there is nothing to see.
    using Source = std::function<std::unique_ptr<Surface>(Chunk)>;

    ChunkLayer(const Rect& extent, Source source);
    ~ChunkLayer() override;

    Rect localBounds() const override { return extent; }
    void paint(Painter& painter) const override;

private:
    struct Pixels {
        std::unique_ptr<Surface> owned;
        /// The same pixels, known to be opaque if they are.
        std::unique_ptr<Surface> view;
    };

    const Pixels& fetch(Chunk chunk) const;

    Rect extent;
    Source source;
    mutable std::map<Chunk, Pixels> cache;
};

}  // namespace morvane
