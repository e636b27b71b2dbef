// How far each place of a map is from a goal, going around the solid ground.
#pragma once

#include <vector>

#include "engine/math/vec2.h"

namespace morvane {

class Level;

class DistanceField {
public:
    DistanceField(const Level& level, Vec2 goal);

    /// In pixels.
    double from(Vec2 place) const;
    /// Where the shortest way from `place` has got to a little further on.
    Vec2 ahead(Vec2 place) const;

private:
    int cellAt(Vec2 place) const;
    Vec2 middleOf(int cell) const;

    int columns;
    int rows;
    std::vector<float> distances;
    /// The neighbour that is one step nearer to the goal.
    std::vector<int> next;
};

}  // namespace morvane
