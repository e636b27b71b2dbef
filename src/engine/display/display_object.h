// The base of everything in the display tree: where it stands, how it is blended, what it covers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/events/signal.h"
#include "engine/math/matrix.h"

namespace morvane {

class Clip;
class DisplayObject;
class Painter;

using DisplayPtr = std::shared_ptr<DisplayObject>;

/// 0xRRGGBB.
using Color = std::uint32_t;

enum class BlendMode { Normal, HardLight, Add };

/// A solid rim around whatever an object draws.
struct Glow {
    Color color = 0;
    double alpha = 1;
    int radius = 1;  // px
};

enum class TouchType { Begin, Move, End, Out, Tap };

struct TouchEvent {
    TouchType type = TouchType::Begin;
    int id = 0;
    double stageX = 0;  // device pixels
    double stageY = 0;
    /// The button, or else the innermost object, under the finger; the stage if there is none.
    DisplayObject* target = nullptr;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;     // above 1 draws as 1
    bool visible = true;
    /// False lets touches through the object and everything in it.
    bool touchEnabled = true;
    /// A mouse pointer turns into a hand over it.
    bool handCursor = false;
    BlendMode blendMode = BlendMode::Normal;
    std::optional<Glow> glow;

    Vec2 position() const { return {x, y}; }
    void setPosition(Vec2 to);
    /// Sets the position, cut toward zero to whole pixels.
    void placeAt(double toX, double toY);
    void placeAt(Vec2 to) { placeAt(to.x, to.y); }
    void setScale(double scale) { scaleX = scaleY = scale; }

    /// Extents in the parent's space. Setting one changes the scale along the object's own axis.
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }
    void setWidth(double width);
    void setHeight(double height);

    /// Bounds in its own space, hidden children included.
    virtual Rect localBounds() const = 0;
    /// Bounds in the parent's space.
    Rect bounds() const { return transform().apply(localBounds()); }
    /// Bounds in the space of another object of the same tree.
    Rect boundsIn(const DisplayObject& space) const;

    Matrix transform() const;
    /// From its own space to that of the top of its tree.
    Matrix globalTransform() const;

    Clip* parent() const { return owner; }
    /// These three do nothing to an object that has no parent.
    void removeFromParent();
    void bringToFront();
    void sendToBack();
    /// Whether `other` is this object or lies somewhere inside it.
    bool contains(const DisplayObject& other) const;

    /// The object shows only through the pixels of `shape`, which itself is no longer drawn.
    void setMask(DisplayObject& shape);
    DisplayPtr mask() const { return maskShape.lock(); }
    bool isMask() const { return usedAsMask; }

    /// Hears touches on this object and on everything inside it.
    Subscription on(TouchType type, std::function<void(const TouchEvent&)> listener);
    /// Hears taps: a finger that went down and came up on it.
    Subscription onClick(std::function<void()> listener);
    int touchListenerCount() const { return touched ? touched->listenerCount() : 0; }

    virtual bool isButton() const { return false; }
    /// What a finger at `point` (own space) touches in here, or null.
    virtual DisplayObject* hitTest(Vec2 point);

    /// Draws the content in its own space; the painter has already applied the properties above.
    virtual void paint(Painter& painter) const = 0;
    /// A box in its own space around everything that `paint` draws, to skip what lies off the
    /// screen. None if it is not known, or if finding it would look at more than `budget` objects.
    std::optional<Rect> paintedArea(int& budget) const;
    /// `paintedArea` once this object has been counted against the budget.
    virtual std::optional<Rect> contentArea(int& budget) const;

private:
    friend class Clip;
    friend class Stage;

    Clip* owner = nullptr;
    std::weak_ptr<DisplayObject> maskShape;
    bool usedAsMask = false;
    std::unique_ptr<Signal<const TouchEvent&>> touched;
};

}  // namespace morvane
