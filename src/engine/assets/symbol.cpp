/*
 * Works out what a symbol's description leaves open until it is asked for: a track's value at a
 * frame, the symbol a placement names and a font's measurements. The last two are worked out at
 * first use and kept in mutable fields. Later calls, though const, return the same object.
 */
#include "engine/assets/symbol.h"

#include <algorithm>

#include "engine/assets/library.h"
#include "engine/math/scalar.h"

namespace morvane {
namespace {

double eased(Track::Ease ease, double progress) {
    switch (ease) {
        case Track::Ease::In:
            return 1 - std::cos(progress * PI / 2);
        case Track::Ease::Out:
            return std::sin(progress * PI / 2);
        case Track::Ease::InOut:
            return (1 - std::cos(progress * PI)) / 2;
        case Track::Ease::Step:
            return 0;
        case Track::Ease::Linear:
            break;
    }
    return progress;
}

}  // namespace

// Needs at least one key. Before the first key and from the last one on, that key's value holds.
// Between two keys the later one's ease applies: linear keys of 0 at frame 1 and 10 at frame 5
// give 5 at frame 3.
double Track::valueAt(int frame) const {
    const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::frame);
    if (next == keys.begin()) {
        return next->value;
    }
    const Key& last = *(next - 1);
    if (next == keys.end()) {
        return last.value;
    }
    const double progress = static_cast<double>(frame - last.frame) / (next->frame - last.frame);
    const double value = last.value + (next->value - last.value) * eased(next->ease, progress);
    const bool isPosition = property == &DisplayObject::x || property == &DisplayObject::y;
    return isPosition ? nearest(value) : value;
}

const Symbol& Placement::symbol() const {
    if (!described) {
        described = library::symbol(symbolName).shared_from_this();
    }
    return *described;
}

const Font& Symbol::font() const {
    if (!glyphs) {
        throw AssetError("the symbol " + name + " is no font");
    }
    if (!glyphs->measured) {
        glyphs->measured =
            std::make_unique<Font>(*picture, glyphs->characters, glyphs->spacing, glyphs->space);
    }
    return *glyphs->measured;
}

}  // namespace morvane
