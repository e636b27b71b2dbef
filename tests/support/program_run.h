// Runs one of the built programs as one who types its command would, and keeps what it says.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

struct ProgramRun {
    std::vector<std::string> command;  // the program, then its arguments
    std::filesystem::path folder;      // where it runs; where the test runs if empty
    /// Changes to the test's environment: a variable set, or taken away where it has no value.
    std::map<std::string, std::optional<std::string>> environment;
};

struct ProgramOutcome {
    int status = -1;    // the exit status; -1 if it was killed, or never ran
    std::string shown;  // on standard output
    std::string said;   // on standard error
};

/// Waits for the program to end. Its standard input is empty.
ProgramOutcome run(const ProgramRun& program);

/// Expects a refusal of bad input as the person at the terminal should see it: exit status 2, and
/// one line on standard error that opens with the program's name and holds no control code.
void expectRefusal(const ProgramOutcome& outcome, const std::string& program);

}  // namespace morvane
