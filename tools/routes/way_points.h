// The places that a run must pass, in order, and what must hold at each.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/math/vec2.h"

namespace morvane {

class Level;

struct WayPoint {
    enum class Kind { Place, Disk, Gate, Checkpoint, Exit };

    Kind kind = Kind::Place;
    Vec2 at;
    double radius = 32;  // px
    /// The slime must be exactly this large; 0 for any size.
    int size = 0;
    /// It must be on the ground or stuck to a wall.
    bool landed = false;
    /// For a disk its bit; for a gate or a checkpoint its slot among the hazards.
    int subject = 0;

    bool isReached(const Level& level) const;
};

/// Reads a route file, as docs/levels.md describes it, and adds the way out of `level`.
/// Throws `std::runtime_error`.
std::vector<WayPoint> readWayPoints(const std::filesystem::path& file, const Level& level);

/// The level's current checkpoint.
WayPoint currentCheckpointOf(const Level& level);

}  // namespace morvane
