/*
 * Runs the frame tick and turns finger input into touch events. A finger has a record from
 * `touchBegin` to `touchEnd`, holding where it began and what it was last over; moves and ends
 * without a record are ignored. `follow` updates that record and the pressed look, and `dispatch`
 * carries events up the tree.
 */
#include "engine/display/stage.h"

#include <utility>

namespace morvane {
namespace {

void showPressed(const DisplayPtr& object, bool pressed) {
    if (object && object->isButton()) {
        // Frame 2 is the pressed look, frame 1 the released one. The cast is unchecked, so only a
        // `Clip` may report itself a button.
        static_cast<Clip&>(*object).gotoAndStop(pressed ? 2 : 1);
    }
}

}  // namespace

void Stage::tick() {
    enterFrame.emit();
    advanceAll();
}

DisplayObject& Stage::targetAt(Vec2 at) {
    DisplayObject* hit = hitTest(at);
    return hit ? *hit : *this;
}

void Stage::touchBegin(int id, Vec2 at) {
    // The shared pointer keeps the target alive while listeners run, even if one removes it from
    // the tree.
    const DisplayPtr target = targetAt(at).shared_from_this();
    fingers[id] = {target, target->isButton(), target};
    showPressed(target, true);
    dispatch({TouchType::Begin, id, at.x, at.y, target.get()});
}

void Stage::touchMove(int id, Vec2 at) {
    if (fingers.contains(id)) {
        const DisplayPtr target = follow(id, at);
        dispatch({TouchType::Move, id, at.x, at.y, target.get()});
    }
}

void Stage::touchEnd(int id, Vec2 at) {
    if (!fingers.contains(id)) {
        return;
    }
    // This must come before the record is extracted, because `follow` looks the finger up.
    const DisplayPtr target = follow(id, at);
    const Finger finger = fingers.extract(id).mapped();
    const DisplayPtr began = finger.began.lock();
    showPressed(began, false);
    dispatch({TouchType::End, id, at.x, at.y, target.get()});
    // If the object where the finger began is gone, `began` is null and cannot match, so only the
    // second test can still give a tap.
    if (target == began || (!finger.beganOnButton && !target->isButton())) {
        dispatch({TouchType::Tap, id, at.x, at.y, target.get()});
    }
}

DisplayPtr Stage::follow(int id, Vec2 at) {
    DisplayPtr target = targetAt(at).shared_from_this();
    Finger& finger = fingers.at(id);
    const DisplayPtr began = finger.began.lock();
    showPressed(began, target == began);
    // The new target is stored before any listener hears Out.
    if (const DisplayPtr left = std::exchange(finger.over, target).lock(); left && left != target) {
        dispatch({TouchType::Out, id, at.x, at.y, left.get()}, target.get());
    }
    return target;
}

void Stage::dispatch(const TouchEvent& event, const DisplayObject* stillOver) {
    // The route is fixed first, because a listener may take the tree apart.
    std::vector<DisplayPtr> route;
    // For Out, the climb stops at the first object that also holds the new target. Sliding from
    // one button to its sibling tells the first button, but not their common parent.
    for (DisplayObject* object = event.target;
         object && !(stillOver && object->contains(*stillOver)); object = object->parent()) {
        route.push_back(object->shared_from_this());
    }
    for (const DisplayPtr& object : route) {
        if (object->touched) {
            object->touched->emit(event);
        }
    }
}

}  // namespace morvane
