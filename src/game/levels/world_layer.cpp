#include "game/levels/world_layer.h"

#include "engine/assets/library.h"
#include "game/utils.h"

namespace morvane {

ClipPtr addToWorld(std::string_view symbol, Vec2 at) {
    ClipPtr clip = makeClip(symbol);
    clip->placeAt(at);
    Utils::world->addChild(clip);
    return clip;
}

void sendBehindSprites(DisplayObject& clip) {
    // While the level is being built the scene bitmap is not there yet, and slips in underneath.
    const bool sceneIsThere = Utils::world->parent() != nullptr;
    Utils::world->setChildIndex(clip, sceneIsThere ? 1 : 0);
}

std::vector<Clip*> findMarkers(const Clip& stage, std::string_view symbol) {
    std::vector<Clip*> markers;
    for (const DisplayPtr& child : stage.children()) {
        auto* clip = dynamic_cast<Clip*>(child.get());
        if (clip && clip->symbolName() == symbol) {
            markers.push_back(clip);
        }
    }
    return markers;
}

}  // namespace morvane
