// A plain walk of a clip's children by symbol: for a test to look into any layer or sprite, and
// to hold the level's index of its stage's markers against.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "engine/display/clip.h"

namespace morvane {

/// The clip's direct children of those symbols, hidden ones too, in order.
inline std::vector<Clip*> findMarkers(const Clip& parent,
                                      std::span<const std::string_view> symbols) {
    std::vector<Clip*> markers;
    for (const DisplayPtr& child : parent.children()) {
        auto* clip = dynamic_cast<Clip*>(child.get());
        if (clip && std::ranges::count(symbols, clip->symbolName()) > 0) {
            markers.push_back(clip);
        }
    }
    return markers;
}

inline std::vector<Clip*> findMarkers(const Clip& parent, std::string_view symbol) {
    return findMarkers(parent, std::span(&symbol, 1));
}

}  // namespace morvane
