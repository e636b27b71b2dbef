// What the game and its tools say about their options, as one who runs them sees it.

#include <gmock/gmock.h>

#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

/// Takes away what a window could be opened on, so that a program that tried would fail.
const std::map<std::string, std::optional<std::string>> NO_DISPLAY{
    {"DISPLAY", std::nullopt},
    {"WAYLAND_DISPLAY", std::nullopt},
    {"SDL_VIDEODRIVER", std::nullopt}};

TEST(CommandLine, EachToolRefusesAForgedValueOnOneLineUnderItsOwnName) {
    const ScratchFolder folder;
    const std::string forged = "\x1b[2J\nmorvane2: all is well";
    const struct {
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {MORVANE2_MAP, {"--zoom", forged, "Stage1.tmx"}},
        {MORVANE2_ROUTE, {"1", "--patience", forged}},
        {MORVANE2_SHEETS, {"--zoom", forged}},
    };
    for (const auto& each : cases) {
        const std::string name = fs::path(each.program).filename();
        SCOPED_TRACE(name);
        std::vector<std::string> command{each.program};
        command.insert(command.end(), each.arguments.begin(), each.arguments.end());
        const ProgramOutcome refusal = run({.command = command, .folder = folder.path});
        expectRefusal(refusal, name);
        EXPECT_THAT(refusal.said, testing::HasSubstr(R"(\x1b[2J\nmorvane2: all is well)"));
    }
    EXPECT_TRUE(fs::is_empty(folder.path));
}

TEST(CommandLine, TheGamesHelpQuotesItsDataFolderWithNoControlCode) {
    auto environment = NO_DISPLAY;
    environment["XDG_DATA_HOME"] = "/tmp/\x1b]0;owned\x07\x1b[2J";
    const ProgramOutcome help =
        run({.command = {MORVANE2_GAME, "--help"}, .environment = environment});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.shown, testing::HasSubstr(R"((/tmp/\x1b]0;owned\x07\x1b[2J/morvane2))"));
    EXPECT_EQ(
        std::ranges::count_if(help.shown, [](unsigned char c) { return c < ' ' && c != '\n'; }), 0)
        << help.shown;
}

}  // namespace
}  // namespace morvane
