// Runs a step of a test as a user whom file permissions bind. CI runs the tests as the superuser,
// who is refused no file.
#pragma once

#include <functional>

namespace morvane {

/// Runs `step` in this process if it is not the superuser's. Otherwise `step` runs in a child
/// process as the user nobody, with no groups of the superuser's, and the test fails if the step
/// does. Where there is no nobody, or the child cannot become it, the test is skipped with the
/// reason: `GTEST_SKIP` leaves only this function, so a test that goes on after the step returns
/// first if `IsSkipped()`.
void asAnOrdinaryUser(const std::function<void()>& step);

}  // namespace morvane
