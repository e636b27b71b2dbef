// The fuzzers' starting inputs, and whatever they have found, stay fixed.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "headless/driver.h"
#include "readers.h"

namespace morvane {
namespace {

using testing::HasSubstr;
using testing::Optional;

/// What each kept map must do, so that one that no longer reaches what it was kept for is seen.
/// The size of a map picks the level that it is played in, so an edit keeps it the same modulo 4.
struct KeptMap {
    std::string_view input;
    /// A part of the refusal; none for a map that plays.
    const char* refusal;
};

constexpr KeptMap KEPT_MAPS[] = {
    {"doors.tmx", nullptr},
    {"liquids.tmx", nullptr},
    {"machines.tmx", nullptr},
    // The doors, with a door a pixel to the left.
    {"ab94c392ee8a0d21bba3ab3c1eb497ae2f3b4d5c", nullptr},
    // The doors, with the sign high in the air.
    {"cd26c3c66693c346dec119e5869be30e9ef92647", nullptr},
    {"2ec2375a89b140972f3e3ba1f9f4863ab1470d0d", "the map has no known theme"},
    {"1aa33d52b3f26467659946ad77670c80056e6584",
     "object 0 (CollisionBox): it is less than a pixel wide or high"},
    {"5411de3a7dcdc6e98916160287983c58393b199a",
     "object 0 (ChamberyollisionSprite): unknown symbol"},
    {"a762a7f4b920b9a9ee6c6ac1815ea1a3f13cbb08", "object 0 (GlfssTubeScript1): unknown symbol"},
    // The machines, with a wider tunnel.
    {"4007a3a887e68cc01b211b2c8a5b770b428ccf1f", nullptr},
    {"982f617b003737b3af6cc852582a88c6bc6af116",
     "object 0 (LaserVeltcreLaiftSprite): unknown symbol"},
    {"b4a9f8890e648d0d4ab9a14f3a76d95b7616e176",
     "not well-formed at byte 33: Error parsing element attribute"},
    {"0711b2b3e33117a4952e89353119675cad282a64",
     "not well-formed at byte 58: Start-end tags mismatch"},
    {"7463d45ad5f545eaab3881494b9ea650e3b45752",
     "not well-formed at byte 58: Start-end tags mismatch"},
    {"907d319711b8e04fcd47e3e1f80a98e8980cb04e",
     "not well-formed at byte 58: Start-end tags mismatch"},
    {"f2f97c4691bd35c083e73a1dca7a8a46bf86e4d3",
     "not well-formed at byte 55: Error parsing start element tag"},
    {"a46689e1b51f671866595b2d707c7efe81924018",
     "not well-formed at byte 125: Error parsing element attribute"},
    {"90ef5c3542ee31749e7f96058ccf262d70cf9575",
     "not well-formed at byte 888: Error parsing element attribute"},
};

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
            const auto* kept =
                std::ranges::find(KEPT_MAPS, input.filename().string(), &KeptMap::input);
            if (kept == std::end(KEPT_MAPS)) {
                ADD_FAILURE() << "KEPT_MAPS does not say whether it plays or why it is refused";
                continue;
            }
            const std::optional<std::string> refusal = readMap(*mapDriver, bytes);
            if (kept->refusal) {
                EXPECT_THAT(refusal, Optional(HasSubstr(kept->refusal)));
            } else {
                EXPECT_EQ(refusal, std::nullopt);
            }
        }
    }
    if (GetParam() == "map") {
        EXPECT_EQ(inputs.size(), std::size(KEPT_MAPS)) << "KEPT_MAPS names a map that is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(EachReader, KeptInputs, testing::Values("feed", "store", "map"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace morvane
