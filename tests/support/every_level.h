// For tests that run once for each of the 24 levels.
#pragma once

#include <gtest/gtest.h>

#include "headless/run_report.h"

namespace morvane {

/// The parameter is the level's number.
class EveryLevel : public testing::TestWithParam<int> {};

}  // namespace morvane
