/*
 * Places objects in the display tree, measures them across coordinate spaces and registers their
 * touch listeners. Transforms are built from the public fields at each call, so a change of
 * position or scale needs no invalidation. Removal and reordering go through the owning clip,
 * which holds the child list.
 */
#include "engine/display/display_object.h"

#include "engine/display/clip.h"
#include "engine/math/scalar.h"

namespace morvane {

void DisplayObject::setPosition(Vec2 to) {
    x = to.x;
    y = to.y;
}

void DisplayObject::placeAt(double toX, double toY) {
    x = whole(toX);
    y = whole(toY);
}

void DisplayObject::setWidth(double width) {
    // An object without width keeps its scale, as there is nothing to divide by. `copysign` keeps
    // mirroring: with a natural width of 50 and scaleX -2, setting 25 gives -0.5.
    if (const double natural = localBounds().width; natural > 0) {
        scaleX = std::copysign(std::max(width, 0.0) / natural, scaleX);
    }
}

void DisplayObject::setHeight(double height) {
    if (const double natural = localBounds().height; natural > 0) {
        scaleY = std::copysign(std::max(height, 0.0) / natural, scaleY);
    }
}

Rect DisplayObject::boundsIn(const DisplayObject& space) const {
    if (&space == owner) {
        return bounds();
    }
    // Up to the top of the tree, then down into `space`. The shortcut for the parent spares the
    // inversion.
    return (space.globalTransform().inverted() * globalTransform()).apply(localBounds());
}

Matrix DisplayObject::transform() const {
    const Matrix turn = rotation == 0 ? Matrix{} : Matrix::turning(rotation);
    return {turn.a * scaleX, turn.b * scaleX, turn.c * scaleY, turn.d * scaleY, x, y};
}

Matrix DisplayObject::globalTransform() const {
    return owner ? owner->globalTransform() * transform() : transform();
}

void DisplayObject::removeFromParent() {
    if (owner) {
        owner->removeChild(*this);
    }
}

void DisplayObject::bringToFront() {
    if (owner) {
        owner->setChildIndex(*this, owner->numChildren() - 1);
    }
}

void DisplayObject::sendToBack() {
    if (owner) {
        owner->setChildIndex(*this, 0);
    }
}

bool DisplayObject::contains(const DisplayObject& other) const {
    return &other == this || (other.owner && contains(*other.owner));
}

void DisplayObject::setMask(DisplayObject& shape) {
    // Held weakly, so a mask that has been destroyed reads as null from `mask()`.
    maskShape = shape.weak_from_this();
    shape.usedAsMask = true;
}

Subscription DisplayObject::on(TouchType type, std::function<void(const TouchEvent&)> listener) {
    if (!touched) {
        touched = std::make_unique<Signal<const TouchEvent&>>();
    }
    // One signal serves every touch type, so each listener is wrapped in a filter, and
    // `touchListenerCount` counts them all together.
    return touched->subscribe([type, listener = std::move(listener)](const TouchEvent& event) {
        if (event.type == type) {
            listener(event);
        }
    });
}

Subscription DisplayObject::onClick(std::function<void()> listener) {
    return on(TouchType::Tap, [listener = std::move(listener)](const TouchEvent&) { listener(); });
}

std::optional<Rect> DisplayObject::paintedArea(int& budget) const {
    // The budget is shared by reference across the whole walk. Starting from 1, the first object
    // is counted and a second one gets no area.
    if (--budget < 0) {
        return {};
    }
    return contentArea(budget);
}

std::optional<Rect> DisplayObject::contentArea(int& /*budget*/) const {
    return {};
}

DisplayObject* DisplayObject::hitTest(Vec2 point) {
    return localBounds().contains(point) ? this : nullptr;
}

}  // namespace morvane
