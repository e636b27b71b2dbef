/*
 * Puts clips into the game's world and finds placed clips by symbol. `StageMarkers` notes each
 * clip with its place in the map, so that a search for several symbols can still answer in map
 * order. It doesn't own the clips, which must outlive it.
 */
#include "game/levels/world_layer.h"

#include <algorithm>

#include "engine/assets/library.h"
#include "game/utils.h"

namespace morvane {

// `Utils::world` must exist by now. The clip is placed before it is added.
ClipPtr addToWorld(std::string_view symbol, Vec2 at) {
    ClipPtr clip = makeClip(symbol);
    clip->placeAt(at);
    Utils::world->addChild(clip);
    return clip;
}

ClipPtr addContainerToWorld() {
    ClipPtr container = makeClip();
    Utils::world->addChild(container);
    return container;
}

void sendBehindSprites(DisplayObject& clip) {
    Utils::world->setChildIndex(clip, 1);  // the scene bitmap is at 0
}

StageMarkers::StageMarkers(const Clip& stage) {
    const std::vector<DisplayPtr>& children = stage.children();
    for (std::size_t place = 0; place < children.size(); ++place) {
        // Children that are not clips are passed over, but still count towards the place.
        if (auto* clip = dynamic_cast<Clip*>(children[place].get())) {
            bySymbol[clip->symbolName()].emplace_back(place, clip);
        }
    }
}

StageMarkers::StageMarkers(std::span<const ClipPtr> placed) {
    for (std::size_t place = 0; place < placed.size(); ++place) {
        bySymbol[placed[place]->symbolName()].emplace_back(place, placed[place].get());
    }
}

std::vector<Clip*> StageMarkers::find(std::span<const std::string_view> symbols) const {
    std::vector<std::pair<std::size_t, Clip*>> found;
    for (const std::string_view symbol : symbols) {
        const auto each = bySymbol.find(symbol);
        if (each == bySymbol.end()) {
            // An unknown symbol adds nothing, so the result may be empty.
            continue;
        }
        // Each symbol's are in map order already.
        const auto middle = found.insert(found.end(), each->second.begin(), each->second.end());
        // Pairs compare by place first. Places 1 and 5 of one symbol merged with 3 of another give
        // 1, 3, 5.
        std::inplace_merge(found.begin(), middle, found.end());
    }
    std::vector<Clip*> markers(found.size());
    std::ranges::transform(found, markers.begin(), &std::pair<std::size_t, Clip*>::second);
    return markers;
}

}  // namespace morvane
