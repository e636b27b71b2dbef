/*
 * Replays each level's recorded keys and fails with the faults the run reports, then starts the
 * levels one after another in a single driver to gather the record types their maps use. The first
 * test runs once per entry of allLevels(), the second once over all of them.
 */
#include <gmock/gmock.h>

#include <set>

#include "game/levels/level.h"
#include "game/levels/script_manager.h"
#include "support/every_level.h"

namespace morvane {
namespace {

TEST_P(EveryLevel, IsWonByItsRecordingWithAllDisksAndNoDeath) {
    Driver driver({.level = GetParam()});
    const RunReport report = playRun(driver, recordingOf(GetParam()));
    EXPECT_THAT(report.faults(driver.level().LEVEL_TYPE == Level::SEWER), testing::IsEmpty())
        << "After a change that is meant, record it again: scripts/record " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::ValuesIn(allLevels()),
                         testing::PrintToStringParamName());

TEST(Maps, UseEveryKindOfHazardEnemyAndDecoration) {
    // A set keeps one entry per type, so a type placed on five maps still counts once.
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
    // The sizes are exact, so bringing in a new type fails here just as losing the last use of one
    // does.
    EXPECT_THAT(hazards, testing::SizeIs(42));
    EXPECT_THAT(enemies, testing::SizeIs(3));
    EXPECT_THAT(decorations, testing::SizeIs(5));
}

}  // namespace
}  // namespace morvane
