// The fuzzers' starting inputs, and whatever they have found, stay fixed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "headless/driver.h"
#include "readers.h"

namespace morvane {
namespace {

std::vector<std::filesystem::path> inputsKeptFor(const std::string& reader) {
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(MORVANE2_FUZZ_SEEDS) / reader)) {
        inputs.push_back(entry.path());
    }
    std::ranges::sort(inputs);
    return inputs;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class KeptInputs : public testing::TestWithParam<std::string> {};

TEST_P(KeptInputs, AreReadSafely) {
    std::optional<Driver> mapDriver;
    if (GetParam() == "map") {
        mapDriver.emplace();
    }
    const auto inputs = inputsKeptFor(GetParam());
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = bytesOf(input);
        if (GetParam() == "feed") {
            readFeed(bytes);
        } else if (GetParam() == "store") {
            readStore(bytes);
        } else {
            readMap(*mapDriver, bytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachReader, KeptInputs, testing::Values("feed", "store", "map"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace morvane
