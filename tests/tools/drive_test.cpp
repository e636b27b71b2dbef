// What the driver says when it refuses its input, as one who runs it sees it.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "support/scratch_folder.h"

namespace morvane {
namespace {

struct Refusal {
    int status = -1;
    std::string said;
};

Refusal drive(const ScratchFolder& folder, std::vector<std::string> options) {
    options.insert(options.begin(), MORVANE2_DRIVE);
    options.push_back(folder.write("script", "5\n"));
    std::vector<char*> arguments;
    for (std::string& each : options) {
        arguments.push_back(each.data());
    }
    arguments.push_back(nullptr);
    const std::string said = folder.path / "said";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, said.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t driver = 0;
    Refusal refusal;
    if (posix_spawn(&driver, MORVANE2_DRIVE, &actions, nullptr, arguments.data(), environ) == 0 &&
        waitpid(driver, &refusal.status, 0) == driver && WIFEXITED(refusal.status)) {
        refusal.status = WEXITSTATUS(refusal.status);
    }
    posix_spawn_file_actions_destroy(&actions);
    refusal.said = folder.read("said");
    return refusal;
}

TEST(Drive, ARefusalQuotesWhatItWasGivenOnOneLineWithNoControlCode) {
    const ScratchFolder folder;
    const std::string map = folder.write("forged.tmx", R"(<map>
<properties><property name="theme" value="works"/></properties>
<objectgroup>
<object type="Back&#10;morvane2-drive: all is well&#27;[2J" x="100" y="370"><point/></object>
</objectgroup>
</map>
)");
    const struct {
        const char* quoted;
        std::vector<std::string> options;
        std::string said;
    } cases[] = {
        {"a symbol from a map",
         {"--level", "1", "--map", map},
         "morvane2-drive: " + map +
             R"(: object 0 (Back\nmorvane2-drive: all is well\x1b[2J): unknown symbol)"},
        {"an option's value", {"--device", "\x1b[2J\nphone"}, R"(\x1b[2J\nphone)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.quoted);
        const Refusal refusal = drive(folder, each.options);
        EXPECT_EQ(refusal.status, 2);
        EXPECT_THAT(refusal.said, testing::HasSubstr(each.said));
        EXPECT_TRUE(refusal.said.starts_with("morvane2-drive: ")) << refusal.said;
        EXPECT_EQ(std::ranges::count_if(refusal.said,
                                        [](unsigned char c) { return c < ' ' || c == 0x7f; }),
                  1)
            << refusal.said;
        EXPECT_TRUE(refusal.said.ends_with('\n'));
    }
}

}  // namespace
}  // namespace morvane
