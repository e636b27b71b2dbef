/*
 * Takes a panel through its states, with `update` making one step a frame. `open` adds the overlay
 * before the clip, so the panel lies on top of it. The overlay's timeline is held at its whitest
 * while the panel is in, and plays on when the panel leaves.
 */
#include "game/interfaces/panels/sliding_panel.h"

#include "engine/assets/library.h"
#include "engine/math/scalar.h"
#include "game/utils.h"

namespace morvane {
namespace {

// The slowest that a panel moves, in px a frame.
constexpr double MIN_STEP_IN = 12;
constexpr double MIN_STEP_OUT = 32;

/// The overlay's timeline whitens up to this frame and clears after it.
constexpr int OVERLAY_WHITEST_FRAME = 6;

}  // namespace

SlidingPanel::SlidingPanel(std::string_view symbol, Clip& container, ClipPtr overlay)
    : clip(makeClip(symbol)), container(container), overlay(std::move(overlay)) {}

void SlidingPanel::open() {
    container.addChild(overlay);
    overlay->setWidth(Utils::WIDTH + 1);
    overlay->setHeight(Utils::HEIGHT + 1);
    overlay->gotoAndPlay(1);

    container.addChild(clip);
    clip->x = whole((Utils::WIDTH - clip->width()) / 2);
    clip->y = -clip->height();
    state = Motion::Entering;
}

void SlidingPanel::update() {
    if (state == Motion::Closed) {
        return;
    }
    // Returns before the stop below, which would hold the overlay white and keep it from clearing.
    if (state == Motion::Exiting) {
        slideOut();
        return;
    }
    if (overlay->currentFrame() >= OVERLAY_WHITEST_FRAME) {
        overlay->stop();
    }
    if (state == Motion::Entering) {
        slideIn();
    }
}

void SlidingPanel::onClick(std::string_view button, std::function<void()> handler) {
    clicks.push_back(clip->child(button).onClick([this, handler = std::move(handler)] {
        if (isStaying()) {
            handler();
        }
    }));
}

double SlidingPanel::restingY() const {
    return whole((Utils::HEIGHT - clip->localBounds().height) * 0.5);
}

void SlidingPanel::slideIn() {
    const double target = restingY();
    // Covers half of the way that is left, but at least 12 px, as halving alone would only creep
    // up to the target. From -60 to 100 the steps are 80, 40, 20, 12 and 12, and the last is cut
    // back to 100.
    clip->y += std::max((target - clip->y) / 2, MIN_STEP_IN);
    if (clip->y >= target) {
        clip->y = target;
        state = Motion::Staying;
    }
}

void SlidingPanel::slideOut() {
    overlay->play();
    // The mirror of the way in: the distance from rest grows by half each frame. At rest it is 0,
    // so the minimum gets the panel moving: 32, 64, 96, then 144 px away.
    clip->y += std::max((clip->y - restingY()) / 2, MIN_STEP_OUT);
    if (clip->y >= Utils::HEIGHT) {
        clip->y = Utils::HEIGHT;
        overlay->gotoAndStop(1);
        overlay->removeFromParent();
        clip->removeFromParent();
        state = Motion::Closed;
    }
}

}  // namespace morvane
