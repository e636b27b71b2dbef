// Putting clips into the running level's display layers, and finding them on its stage.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/clip.h"

namespace morvane {

/// Holds a clip, and takes it off the display when it lets go of it.
class OwnedClip {
public:
    OwnedClip() = default;
    OwnedClip(ClipPtr clip) : clip(std::move(clip)) {}
    OwnedClip(OwnedClip&&) = default;
    OwnedClip& operator=(OwnedClip&& other) noexcept {
        reset();
        clip = std::move(other.clip);
        return *this;
    }
    ~OwnedClip() { reset(); }

    void reset() {
        if (clip) {
            clip->removeFromParent();
            clip.reset();
        }
    }

    Clip& operator*() const { return *clip; }
    Clip* operator->() const { return clip.get(); }
    explicit operator bool() const { return clip != nullptr; }

private:
    ClipPtr clip;
};

/// A new clip of that symbol on top of the world layer, placed at whole pixels.
ClipPtr addToWorld(std::string_view symbol, Vec2 at = {});

/// A new empty clip on top of the world layer.
ClipPtr addContainerToWorld();

/// Moves a child of the world layer as far back as it still shows: just above the level's scene
/// bitmap. Only a running level sends a clip behind, and from the end of its building on the
/// bitmap is the layer's bottom child.
void sendBehindSprites(DisplayObject& clip);

/// Shows the clip while `box` overlaps the camera and hides it otherwise.
inline void cull(DisplayObject& clip, const Rect& box, const Rect& camera) {
    clip.visible = box.intersects(camera);
}

/// A stage's markers, gathered once, for a level's devices to look up theirs one after another
/// without each walking the whole stage.
class StageMarkers {
public:
    explicit StageMarkers(const Clip& stage);
    /// The same for the clips that a stage is to be built of, before it is: `placed` stands in for
    /// its children.
    explicit StageMarkers(std::span<const ClipPtr> placed);

    /// The stage's direct children of those symbols, each named once, hidden ones too, in map
    /// order, as they were when this was made.
    std::vector<Clip*> find(std::span<const std::string_view> symbols) const;
    std::vector<Clip*> find(std::string_view symbol) const { return find(std::span(&symbol, 1)); }

private:
    /// Each with its place among the stage's children.
    std::map<std::string, std::vector<std::pair<std::size_t, Clip*>>, std::less<>> bySymbol;
};

/// A marker's extents, laid out from its position.
inline Rect markerBox(const Clip& marker) {
    return {marker.x, marker.y, marker.width(), marker.height()};
}

}  // namespace morvane
