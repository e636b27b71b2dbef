/*
 * Checks four small helpers that need no level: curves drawn through points, easing functions,
 * time spans and a state machine keyed by strings. Each test feeds in plain values and compares
 * the result with figures worked out by hand. For the curves, curveThrough() draws into a fresh
 * Graphics and hands back the segments of the last path.
 */
#include <gmock/gmock.h>

#include "engine/display/graphics.h"
#include "game/cubic_bezier.h"
#include "game/game_utils/easings.h"
#include "game/game_utils/state_machine_new.h"
#include "game/game_utils/time_span.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using Segment = Graphics::Segment;

std::vector<Segment> curveThrough(const std::vector<Vec2>& points) {
    Graphics target;
    target.lineStyle(1, 0);
    CubicBezier::curveThroughPoints(target, points);
    // A list that comes down to one point draws no path at all, and back() on an empty list would
    // be undefined.
    return target.paths().empty() ? std::vector<Segment>{} : target.paths().back().segments;
}

TEST(CubicBezier, ChoosesItsPiecesByTheShapeOfTheList) {
    // Repeated neighbours count once. In an open list of four points the end pieces are curves and
    // the middle is 100 short lines, or a single line on a straight run. A loop has no ends, so
    // its three pieces give 300 lines.
    const struct {
        const char* what;
        std::vector<Vec2> points;
        int lines;
        int curves;
    } cases[] = {
        {"one point, repeated", {{1, 1}, {1, 1}}, 0, 0},
        {"two points, one repeated", {{0, 0}, {0, 0}, {9, 0}}, 1, 0},
        {"three points", {{0, 0}, {9, 9}, {20, 0}}, 0, 2},
        {"a zigzag", {{0, 0}, {9, 9}, {20, 0}, {30, 9}}, 100, 2},
        {"a straight run", {{0, 0}, {10, 0}, {20, 0}, {30, 9}}, 1, 2},
        {"a loop", {{0, 0}, {9, 9}, {20, 0}, {0, 0}}, 300, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const auto drawn = curveThrough(each.points);
        EXPECT_EQ(std::ranges::count(drawn, Segment::Line, &Segment::kind), each.lines);
        EXPECT_EQ(std::ranges::count(drawn, Segment::Curve, &Segment::kind), each.curves);
    }
}

TEST(CubicBezier, HandlesLieAcrossACornerAndShrinkWithItsAngle) {
    const auto drawn = curveThrough({{0, 0}, {10, 10}, {20, 0}});
    // Both legs of the corner are about 14.14 long, which makes the reach about 4.42. The handles
    // lie level with the corner, at x 5.58 and 14.42.
    const double reach = std::sqrt(200.0) * 0.5 * 0.625;
    EXPECT_NEAR(distance(drawn[drawn.size() - 2].control, {10 - reach, 10}), 0, 1e-9);
    EXPECT_NEAR(distance(drawn.back().control, {10 + reach, 10}), 0, 1e-9);
}

TEST(Easings, RunFromStartToEndWithoutAJump) {
    // Wrapped to take four arguments like the others. The plus sign below turns the lambda into a
    // plain function pointer, so that the list has one type.
    const auto back = [](double t, double b, double c, double d) {
        return Easings::easeInBack(t, b, c, d);
    };
    for (const auto ease :
         {Easings::easeInSine, Easings::easeOutSine, Easings::easeOutBounce, +back}) {
        EXPECT_NEAR(ease(0, 5, 10, 200), 5, 1e-9);
        EXPECT_NEAR(ease(200, 5, 10, 200), 15, 1e-9);
        for (int t = 0; t < 200; ++t) {
            // An even pace would be 0.05 a step, so 0.3 allows for steep stretches but not for a
            // jump.
            EXPECT_NEAR(ease(t, 5, 10, 200), ease(t + 1, 5, 10, 200), 0.3);
        }
    }
    // This easing first backs away from its start, by a tenth of the whole change.
    EXPECT_NEAR(back(0.42, 0, 1, 1), -0.1, 0.001);
}

TEST(TimeSpan, KeepsFractionsAndSign) {
    // From 60 to 150 minutes is 90, or 1.5 hours. An end before the start gives a negative span.
    EXPECT_DOUBLE_EQ(TimeSpan::fromDates(Date(1h), Date(150min)).totalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromDates(Date(1h), Date(30min)).totalHours(), -0.5);
}

TEST(StateMachineNew, FollowsTheLastRuleAndRunsTheFirstCallback) {
    StateMachineNew machine;
    std::vector<std::string> entered;
    machine.setRule("shut", "push", "ajar");
    machine.setRule("shut", "push", "open");
    machine.setFunctionToState("open", [&] { entered.push_back(machine.currentState); });
    machine.setFunctionToState("open", [&] { entered.push_back("second callback"); });

    // No state has been set yet, so no rule fits and the action is ignored.
    machine.performAction("push");
    EXPECT_EQ(machine.currentState, "");
    machine.setState("shut");
    machine.performAction("push");
    // There is no rule for a push from "open", so the callback runs only once.
    machine.performAction("push");
    EXPECT_THAT(entered, testing::ElementsAre("open"));
    // Setting a state runs its callback even if the machine is already in it.
    machine.setState("open");
    EXPECT_THAT(entered, testing::ElementsAre("open", "open"));
}

}  // namespace
}  // namespace morvane
