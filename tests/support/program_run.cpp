/*
 * Spawns a program, waits for it and reads back what it wrote. Its output goes to files, not
 * pipes, so it cannot stall on a full pipe while this process waits for its end.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "support/scratch_folder.h"

namespace morvane {

ProgramOutcome run(const ProgramRun& program) {
    // `argv` points into these strings, so they must stay unchanged until the spawn. The same
    // holds for `variables` and `envp`.
    std::vector<std::string> arguments = program.command;
    std::vector<char*> argv;
    for (std::string& each : arguments) {
        argv.push_back(each.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** each = environ; *each; ++each) {
        const std::string variable = *each;
        // Every variable named in the changes is dropped here, and only those with a value return
        // below. HOME set to "/tmp" thus appears once, and HOME without a value not at all.
        if (!program.environment.contains(variable.substr(0, variable.find('=')))) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : program.environment) {
        if (value) {
            variables.push_back(name + "=" + *value);
        }
    }
    std::vector<char*> envp;
    for (std::string& each : variables) {
        envp.push_back(each.data());
    }
    envp.push_back(nullptr);

    // Kept apart from the folder where it runs, which a test may want to see untouched.
    const ScratchFolder output;
    const std::string shown = output.path / "shown";
    const std::string said = output.path / "said";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, shown.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, said.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // `posix_spawn` does not search PATH, so the command must start with a path. A relative one is
    // looked up from this folder, as the change comes before the program is loaded.
    if (!program.folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, program.folder.c_str());
    }
    pid_t child = 0;
    int status = 0;
    ProgramOutcome outcome;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.shown = output.read("shown");
    outcome.said = output.read("said");
    return outcome;
}

void expectRefusal(const ProgramOutcome& outcome, const std::string& program) {
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.said.starts_with(program + ": ")) << outcome.said;
    // Taken as unsigned, the bytes of UTF-8 text lie above 0x7f and do not count as control codes.
    const auto isControl = [](unsigned char c) { return c < ' ' || c == 0x7f; };
    // The one control code allowed is the newline at the end, which rules out a second line.
    EXPECT_EQ(std::ranges::count_if(outcome.said, isControl), 1) << outcome.said;
    EXPECT_TRUE(outcome.said.ends_with('\n')) << outcome.said;
}

}  // namespace morvane
