#include "game/levels/world_layer.h"

#include <algorithm>

#include "engine/assets/library.h"
#include "game/utils.h"

namespace morvane {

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
    // While the level is being built the scene bitmap is not there yet, and slips in underneath.
    const bool sceneIsThere = Utils::world->parent() != nullptr;
    Utils::world->setChildIndex(clip, sceneIsThere ? 1 : 0);
}

std::vector<Clip*> findMarkers(const Clip& stage, std::span<const std::string_view> symbols) {
    std::vector<Clip*> markers;
    for (const DisplayPtr& child : stage.children()) {
        auto* clip = dynamic_cast<Clip*>(child.get());
        if (clip && std::ranges::count(symbols, clip->symbolName()) > 0) {
            markers.push_back(clip);
        }
    }
    return markers;
}

}  // namespace morvane
