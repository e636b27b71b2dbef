/*
 * Checks every level by replaying its recording, by searching for gaps in its walls, and by
 * counting the kinds of record that the maps use. The search treats solid ground and deadly areas
 * as barriers, and both come from the collision records of the level's script manager.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/math/scalar.h"
#include "game/entities/hero.h"
#include "game/levels/collisions/collision_type.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"
#include "game/utils.h"
#include "support/every_level.h"

namespace morvane {
namespace {

TEST_P(EveryLevel, IsWonByItsRecordingWithAllDisksAndNoDeath) {
    Driver driver({.level = GetParam()});
    const RunReport report = playRun(driver, recordingOf(GetParam()));
    EXPECT_THAT(report.faults(driver.level().LEVEL_TYPE == Level::SEWER), testing::IsEmpty())
        << "After a change that is meant, record it again: scripts/record " << GetParam();
}

/// Where the slime cannot be, or not alive.
std::vector<Rect> deadlyAreasOf(const Level& level) {
    constexpr double GRINDER_LINE = 104;  // px below its point
    std::vector<Rect> areas;
    for (const auto& record : level.scriptManager->levelCollisions) {
        if (record->type == CollisionType::Acid ||
            record->type == CollisionType::InstantDeathArea) {
            areas.push_back({record->x, record->y, record->width, record->height});
        } else if (record->type == CollisionType::Grinder) {
            // The area spans the level's whole width, from 64 px above the map down to the
            // grinder's line. With the grinder at y = 300, the height is 64 + 300 + 104 = 468 and
            // the area ends at y = 404.
            areas.push_back(
                {0, -64, static_cast<double>(level.LEVEL_WIDTH), 64 + record->y + GRINDER_LINE});
        }
    }
    return areas;
}

// Turns the point back by the box's rotation, about the box's position, and then tests it against
// an upright rectangle around the origin. The horizontal test before it is only a quick way out:
// no point of a turned box lies as far off as its width plus height.
bool isInGround(const Level& level, Vec2 place) {
    for (const auto& box : level.scriptManager->levelCollisions) {
        if ((box->type == CollisionType::SolidArea || box->type == CollisionType::StickyArea) &&
            std::abs(place.x - box->x) < box->width + box->height &&
            Rect::around({}, box->width, box->height)
                .contains(
                    Matrix::turning(-toDegrees(box->rotation)).apply(place - box->position()))) {
            return true;
        }
    }
    return false;
}

// Floods the air from the start, as if the slime could fly and every gate and door were open.
TEST_P(EveryLevel, IsWalledIn) {
    constexpr int STEP = 8;  // px; half of the narrowest slot
    Driver driver({.level = GetParam()});
    const Level& level = driver.level();
    const bool hasSky = GetParam() == 1 || GetParam() == Utils::LAST_LEVEL;
    // Reaches 16 px above the top, so cells in rows -1 and -2 still count as inside.
    const Rect map{0, -16, static_cast<double>(level.LEVEL_WIDTH), level.LEVEL_HEIGHT + 16.0};
    const std::vector<Rect> deadly = deadlyAreasOf(level);

    const Vec2 start = driver.hero().getMidPosition();
    // The row is kept from being negative, since under an open sky such a start would be skipped
    // and the search would end with nothing checked.
    std::vector<std::pair<int, int>> open{
        {whole(start.x / STEP), std::max(0, whole(start.y / STEP))}};
    std::set<std::pair<int, int>> seen;
    while (!open.empty()) {
        const auto [column, row] = open.back();
        open.pop_back();
        // The middle of the cell: column 10, row 3 gives (84, 28).
        const Vec2 at = Vec2{column + 0.5, row + 0.5} * STEP;
        // Inserting into seen both tests and marks the cell, so blocked cells too are examined
        // just once.
        if ((hasSky && row < 0) || !seen.emplace(column, row).second || isInGround(level, at) ||
            std::ranges::any_of(deadly, [&](const Rect& area) { return area.contains(at); })) {
            continue;
        }
        // Failing here also ends the search, which could otherwise spread without limit through a
        // gap.
        ASSERT_TRUE(map.contains(at)) << "a way out at " << at.x << ", " << at.y;
        open.insert(open.end(),
                    {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}});
    }
}

// This supplies levels to all EveryLevel tests linked into the same program, not just those above.
// A second instantiation would run them all again.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::ValuesIn(allLevels()),
                         testing::PrintToStringParamName());

// Sets count each type once however often it occurs. The sizes are exact, so a kind that vanishes
// from the maps or a new one that appears must change them.
TEST(Maps, UseEveryKindOfHazardEnemyAndDecoration) {
    std::set<int> hazards;
    std::set<int> enemies;
    std::set<int> decorations;
    const auto note = [](std::set<int>& kinds, const ScriptList& records) {
        for (const auto& record : records) {
            kinds.insert(record->type);
        }
    };
    Driver driver;
    for (const int level : allLevels()) {
        driver.startLevel(level);
        const ScriptManager& map = *driver.level().scriptManager;
        note(hazards, map.levelCollisions);
        note(enemies, map.levelEnemies);
        note(decorations, map.levelDecorations);
    }
    EXPECT_THAT(hazards, testing::SizeIs(42));
    EXPECT_THAT(enemies, testing::SizeIs(3));
    EXPECT_THAT(decorations, testing::SizeIs(5));
}

}  // namespace
}  // namespace morvane
