/*
 * Covers the map and some sky above it with a grid, and spreads outwards from the goal by
 * Dijkstra's algorithm. The constructor does all the work: it makes the cells under solid boxes
 * costly, then fills the distance and the next cell of each one. After that, from and ahead merely
 * look things up. Places outside the grid count as the nearest cell on its edge.
 */
#include "routes/distance_field.h"

#include <limits>
#include <queue>

#include "engine/math/matrix.h"
#include "engine/math/scalar.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"

namespace morvane {
namespace {

constexpr double CELL = 8;       // px
constexpr double SKY = 256;      // px above the map
constexpr float ROCK_COST = 40;  // times the cost of air; finite, so that every cell has a way
constexpr int LOOK_AHEAD = 8;    // cells
constexpr int SOLID_TYPES[] = {0, 35};

}  // namespace

DistanceField::DistanceField(const Level& level, Vec2 goal)
    : columns(whole(level.LEVEL_WIDTH / CELL) + 1),
      rows(whole((level.LEVEL_HEIGHT + SKY) / CELL) + 1) {
    const std::size_t cells = static_cast<std::size_t>(columns) * rows;
    std::vector<float> costs(cells, 1);
    for (const auto& box : level.scriptManager->levelCollisions) {
        if (!box || std::ranges::count(SOLID_TYPES, box->type) == 0) {
            continue;
        }
        const Matrix toMap =
            Matrix::translation(box->x, box->y) * Matrix::turning(toDegrees(box->rotation));
        // The box may be turned, so its upright bounds give the candidate cells, and each one's
        // middle is then carried back into the box's own frame for the exact test.
        const Matrix toBox = toMap.inverted();
        const Rect own = Rect::around({}, box->width, box->height);
        const int first = cellAt(toMap.apply(own).topLeft());
        const int last = cellAt({toMap.apply(own).right(), toMap.apply(own).bottom()});
        for (int row = first / columns; row <= last / columns; ++row) {
            for (int cell = row * columns + first % columns; cell <= row * columns + last % columns;
                 ++cell) {
                costs[cell] = own.contains(toBox.apply(middleOf(cell))) ? ROCK_COST : costs[cell];
            }
        }
    }

    distances.assign(cells, std::numeric_limits<float>::max());
    // The goal's own entry stays as it is, so ahead stops there instead of running past it.
    next.assign(cells, cellAt(goal));
    std::priority_queue<std::pair<float, int>, std::vector<std::pair<float, int>>, std::greater<>>
        open;
    open.emplace(distances[cellAt(goal)] = 0, cellAt(goal));
    while (!open.empty()) {
        const auto [far, cell] = open.top();
        open.pop();
        // An improved cell is queued again, and its older, longer entry is skipped here when it
        // comes up.
        for (int around = 0; around < 9 && far <= distances[cell]; ++around) {
            const Vec2 step{(around % 3 - 1) * CELL, (std::floor(around / 3.0) - 1) * CELL};
            const int other = cellAt(middleOf(cell) + step);
            // The cell further from the goal sets the price: a straight step costs 8 from air and
            // 320 from rock.
            const float further = far + static_cast<float>(step.length()) * costs[other];
            if (further < distances[other]) {
                next[other] = cell;
                open.emplace(distances[other] = further, other);
            }
        }
    }
}

double DistanceField::from(Vec2 place) const {
    return distances[cellAt(place)];
}

Vec2 DistanceField::ahead(Vec2 place) const {
    int cell = cellAt(place);
    for (int step = 0; step < LOOK_AHEAD; ++step) {
        cell = next[cell];
    }
    return middleOf(cell);
}

int DistanceField::cellAt(Vec2 place) const {
    // Rows begin SKY above the map, which middleOf has to take off again.
    return std::clamp(whole((place.y + SKY) / CELL), 0, rows - 1) * columns +
           std::clamp(whole(place.x / CELL), 0, columns - 1);
}

Vec2 DistanceField::middleOf(int cell) const {
    const int row = cell / columns;
    return {(cell % columns + 0.5) * CELL, (row + 0.5) * CELL - SKY};
}

}  // namespace morvane
