// A clip: a group of children with a vector drawing and, if made from a symbol, a timeline.
#pragma once

#include <string_view>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/graphics.h"

namespace morvane {

struct Symbol;
class TextField;

using ClipPtr = std::shared_ptr<Clip>;

/// An empty clip, to group things or to draw in. Library clips: `makeClip(name)` in library.h.
ClipPtr makeClip();

/// Decodes now the pictures that `root` and all in it can show, in any of their frames, so that
/// the frame in which one first shows need not.
void decodePicturesIn(const DisplayObject& root);

class Clip : public DisplayObject {
public:
    Clip() = default;
    ~Clip() override;

    /// A new instance of `symbol`, which must outlive it, on its first frame.
    static ClipPtr instantiate(const Symbol& symbol);

    /// Moves every playing clip on by one frame, whether or not it is on a stage.
    static void advanceAll();

    /// Drawn over the symbol's picture and under the children.
    Graphics graphics;
    /// What the clip's frame scripts hold on to: a timer, a listener.
    Subscription scriptSubscription;

    const Symbol* symbol() const { return source; }
    /// Empty for a clip that was not made from a named symbol.
    const std::string& symbolName() const;

    // Children, bottom to top. Adding one takes it from its old parent.
    void addChild(DisplayPtr child);
    void addChildAt(DisplayPtr child, int index);
    /// Does nothing if `child` is not a child of this clip. It searches the children, so taking
    /// many off one by one costs the square of their number.
    void removeChild(DisplayObject& child);
    /// Takes every child off at once, and hands them over bottom to top.
    std::vector<DisplayPtr> takeChildren();
    void setChildIndex(DisplayObject& child, int index);
    int getChildIndex(const DisplayObject& child) const;
    int numChildren() const { return static_cast<int>(childList.size()); }
    const std::vector<DisplayPtr>& children() const { return childList; }

    /// The child of that instance name, or at a dotted path ("gfxHandle.neon"). Throws an
    /// `AssetError` if the current frame has none. A child that the timeline takes away is gone:
    /// keep no reference to one across a change of frame.
    Clip& child(std::string_view path) const;
    TextField& textField(std::string_view path) const;
    /// The same, but null if there is none.
    DisplayObject* findChild(std::string_view path) const;

    // The timeline. Frames count from 1, and a number outside the range is clamped into it.
    int currentFrame() const { return frame; }
    int totalFrames() const;
    bool isPlaying() const { return playingSlot >= 0; }
    void play();
    void stop();
    /// Going to the frame that already shows does not run its script again.
    void gotoAndPlay(int target);
    void gotoAndStop(int target);

    Rect localBounds() const override;
    bool isButton() const override;
    DisplayObject* hitTest(Vec2 point) override;
    void paint(Painter& painter) const override;
    std::optional<Rect> contentArea(int& budget) const override;

private:
    void advance();
    void jumpTo(int target);
    void enterFrame(int target);
    void layOutFrame();
    void placeChild(std::size_t index);
    bool showsPicture() const;

    const Symbol* source = nullptr;
    std::vector<DisplayPtr> childList;
    /// The instance of each of the symbol's placements; null outside its frames.
    std::vector<ClipPtr> placed;
    int frame = 1;
    int playingSlot = -1;
};

}  // namespace morvane
