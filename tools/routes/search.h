// Searches over key presses in the real game for a way along a list of way-points.
//
// The search grows a tree of game states, a beat apart. It picks the place that is nearest to the
// next way-point and has been tried least, plays up to it, and tries a handful of moves from there,
// undoing each.
#pragma once

#include <vector>

#include "headless/driver.h"
#include "routes/way_points.h"

namespace morvane {

struct Route {
    /// The keys of each frame: to the last way-point, or else as near as the search came.
    std::vector<Keys> keys;
    /// How many of the way-points it passes.
    std::size_t reached = 0;
    Vec2 end;
    /// For each way-point passed, the number of places that were tried on the way to it.
    std::vector<int> effort;
};

struct SearchOptions {
    /// An earlier run, which is followed for as long as it still works.
    std::vector<Keys> guide;
    /// Places to try for any one way-point before giving up.
    int patience = 300;
    unsigned seed = 1;
};

/// Starts from the game's present state, and plays it on by an unspecified part of the route.
Route findRoute(Driver& driver, const std::vector<WayPoint>& wayPoints,
                const SearchOptions& options);

}  // namespace morvane
