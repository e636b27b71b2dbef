#include "engine/display/scenery_layers.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "engine/render/painter.h"
#include "engine/render/surface.h"

namespace morvane {
namespace {

constexpr double SWAY = 64;  // px that an animation may leave its first frame's bounds
constexpr double LARGE_AREA = 2048.0 * 2048;  // px; a larger sprite is not worth filing by chunk
constexpr double PREPARE_WITHIN = 96;         // px around the screen
constexpr double KEEP_WITHIN = 256;

std::vector<Chunk> chunksIn(const Rect& area) {
    std::vector<Chunk> chunks;
    if (area.isEmpty()) {
        return chunks;
    }
    const auto first = [](double at) { return whole(std::floor(at / Chunk::SIZE)); };
    const auto end = [](double at) { return whole(std::ceil(at / Chunk::SIZE)); };
    for (int row = first(area.y); row < end(area.bottom()); ++row) {
        for (int column = first(area.x); column < end(area.right()); ++column) {
            chunks.push_back({column, row});
        }
    }
    return chunks;
}

}  // namespace

void SpriteLayer::add(DisplayPtr sprite) {
    const Rect reach = sprite->bounds().grown(SWAY);
    covered = covered.united(sprite->bounds());
    if (reach.width * reach.height > LARGE_AREA) {
        largeSprites.push_back(sprites.size());
    } else {
        for (const Chunk chunk : chunksIn(reach)) {
            spritesByChunk[chunk].push_back(sprites.size());
        }
    }
    sprites.push_back(std::move(sprite));
}

void SpriteLayer::paint(Painter& painter) const {
    std::vector<std::size_t> near = largeSprites;
    for (const Chunk chunk : chunksIn(painter.visibleArea())) {
        if (const auto found = spritesByChunk.find(chunk); found != spritesByChunk.end()) {
            near.insert(near.end(), found->second.begin(), found->second.end());
        }
    }
    std::ranges::sort(near);
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (const std::size_t index : near) {
        painter.draw(*sprites[index]);
    }
}

ChunkLayer::ChunkLayer(const Rect& extent, Source source)
    : extent(extent), source(std::move(source)) {}

ChunkLayer::~ChunkLayer() = default;

const ChunkLayer::Pixels& ChunkLayer::fetch(Chunk chunk) const {
    const auto [entry, isNew] = cache.try_emplace(chunk);
    Pixels& pixels = entry->second;
    if (isNew) {
        pixels.owned = source(chunk);
        if (pixels.owned) {
            pixels.view = std::make_unique<Surface>(*pixels.owned, 0, 0, Chunk::SIZE, Chunk::SIZE);
        }
    }
    return pixels;
}

void ChunkLayer::paint(Painter& painter) const {
    const Rect screen = painter.visibleArea();
    // The first picture, which is part of entering the level, makes all around the screen too.
    const bool makesAll = cache.empty();
    for (const Chunk chunk : chunksIn(screen.intersection(extent))) {
        if (const Pixels& pixels = fetch(chunk); pixels.view) {
            painter.drawImage(*pixels.view, chunk.area().topLeft());
        }
    }
    // Otherwise one chunk a picture is made ahead of time, by one of the layers, so that
    // scrolling never needs a whole row at once and the picture that makes it stays cheap.
    bool hasTurn = makesAll;
    for (const Chunk chunk : chunksIn(screen.grown(PREPARE_WITHIN).intersection(extent))) {
        if (cache.contains(chunk)) {
            continue;
        }
        if (!hasTurn && !(hasTurn = painter.mayPrepareAhead())) {
            break;
        }
        if (fetch(chunk).view && !makesAll) {
            break;
        }
    }
    std::erase_if(cache, [kept = screen.grown(KEEP_WITHIN)](const auto& entry) {
        return !entry.first.area().intersects(kept);
    });
}

}  // namespace morvane
