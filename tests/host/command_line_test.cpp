// What the game and its tools say about their options, as one who runs them sees it.

#include <gmock/gmock.h>

#include <fstream>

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

/// Each name in and below the folder, with what it is and what it holds.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string& what = contents[fs::relative(entry.path(), folder)];
        // Links are asked about first because is_directory() and a stream both follow one to its
        // target. Asked later, a link to a folder would be put down as "a folder" and a link that
        // leads nowhere as an empty file.
        if (entry.is_symlink()) {
            what = "a link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            what = "a folder";
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            what = "a file of " + std::string(std::istreambuf_iterator<char>(file), {});
        }
    }
    return contents;
}

TEST(CommandLine, EachToolRefusesAForgedValueOnOneLineUnderItsOwnName) {
    const ScratchFolder folder;
    // Printed raw, this value would clear a terminal and then fake a second line of output. The
    // raw string expected below has a backslash and letters in place of each control code, so the
    // refusal stays on one line.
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
    // The programs ran with this folder as their working one, so a refusal must come before
    // anything is written there.
    EXPECT_TRUE(fs::is_empty(folder.path));
}

TEST(CommandLine, TheGameAndTheDriverRefuseADataFolderThatIsNoneBeforeTheyMakeAnything) {
    const ScratchFolder around;
    // The programs run in this empty folder. If an empty name were taken for the current folder,
    // whatever was made would turn up here and the comparison below would fail.
    const fs::path work = around.path / "work";
    fs::create_directory(work);
    const std::string file = around.write("save.txt", R"({"level": 3})");
    const fs::path gone = around.path / "gone";
    fs::create_symlink("nowhere", gone);
    const std::string script = around.write("script", "5\n");
    // Taken once everything is planted and compared after each run, so a stray file, or a link
    // replaced by a folder, is caught under the trace of the run that made it.
    const auto before = contentsOf(around.path);

    const struct {
        const char* what;
        std::string folder;
    } folders[] = {
        {"an empty name", ""},
        {"a file", file},
        {"a link that leads nowhere", gone},
        {"a name below a file", file + "/progress"},
    };
    for (const auto& [what, folder] : folders) {
        // Both programs get the same option and value; the driver also gets its script, so that
        // nothing but the folder is left to refuse.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{MORVANE2_GAME, "--data-dir", folder},
              std::vector<std::string>{MORVANE2_DRIVE, "--data-dir", folder, script}}) {
            const std::string name = fs::path(command[0]).filename();
            SCOPED_TRACE(name + " given " + what);
            const ProgramOutcome refusal =
                run({.command = command, .folder = work, .environment = NO_DISPLAY});
            expectRefusal(refusal, name);
            EXPECT_TRUE(refusal.said.starts_with(name + ": --data-dir: ")) << refusal.said;
            EXPECT_EQ(contentsOf(around.path), before);
        }
    }
}

TEST(CommandLine, TheDriverSavesInAFolderThatItMakesOrThatALinkLeadsTo) {
    const ScratchFolder around;
    fs::create_directory(around.path / "real");
    // The target is relative, so it is resolved from the folder that holds the link and leads to
    // "real" beside it.
    fs::create_directory_symlink("real", around.path / "link");
    const std::string script = around.write("script", "5\n");
    // The first name lacks both of its levels, so the parent has to be made too. For the second,
    // the checks below follow the link and look into "real".
    for (const char* folder : {"new/progress", "link"}) {
        SCOPED_TRACE(folder);
        const ProgramOutcome played =
            run({.command = {MORVANE2_DRIVE, "--data-dir", around.path / folder, script}});
        EXPECT_EQ(played.status, 0) << played.said;
        EXPECT_TRUE(fs::is_directory(around.path / folder));
        EXPECT_FALSE(fs::is_empty(around.path / folder));
    }
}

TEST(CommandLine, TheDriverWithoutADataFolderPlaysInMemoryAndLeavesWhereItRunsAlone) {
    const ScratchFolder around;
    const fs::path work = around.path / "work";
    fs::create_directory(work);
    const std::string script = around.write("script", "5\n");
    const ProgramOutcome played = run({.command = {MORVANE2_DRIVE, script}, .folder = work});
    EXPECT_EQ(played.status, 0) << played.said;
    // A file store would take a lock in the folder that it was given, even an empty name's.
    EXPECT_EQ(contentsOf(work), (std::map<std::string, std::string>{}));
}

TEST(CommandLine, TheGamesHelpQuotesItsDataFolderWithNoControlCode) {
    auto environment = NO_DISPLAY;
    environment["XDG_DATA_HOME"] = "/tmp/\x1b]0;owned\x07\x1b[2J";
    const ProgramOutcome help =
        run({.command = {MORVANE2_GAME, "--help"}, .environment = environment});
    EXPECT_EQ(help.status, 0);
    // The outer parentheses belong to the raw string; the inner ones are text that the help must
    // show around the path.
    EXPECT_THAT(help.shown, testing::HasSubstr(R"((/tmp/\x1b]0;owned\x07\x1b[2J/morvane2))"));
    // Read as unsigned, since bytes of UTF-8 text would be negative in a signed char and be
    // counted as control codes.
    EXPECT_EQ(
        std::ranges::count_if(help.shown, [](unsigned char c) { return c < ' ' && c != '\n'; }), 0)
        << help.shown;
}

}  // namespace
}  // namespace morvane
