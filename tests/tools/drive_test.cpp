// What the driver says when it refuses its input, as one who runs it sees it.

#include <gmock/gmock.h>

#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

// Runs the program with the given options and, as its last argument, a small script written into
// the folder, so that a refusal comes from the options or the map.
ProgramOutcome drive(const ScratchFolder& folder, std::vector<std::string> options) {
    options.insert(options.begin(), MORVANE2_DRIVE);
    options.push_back(folder.write("script", "5\n"));
    return run({.command = options});
}

TEST(Drive, ARefusalQuotesWhatItWasGivenOnOneLineWithNoControlCode) {
    const ScratchFolder folder;
    // The references &#10; and &#27; stand for a newline and an escape character once the XML is
    // parsed, so the object's type then holds real control codes.
    const std::string map = folder.write("forged.tmx", R"(<map>
<properties><property name="theme" value="works"/></properties>
<objectgroup>
<object type="Back&#10;morvane2-drive: all is well&#27;[2J" x="100" y="370"><point/></object>
</objectgroup>
</map>
)");
    // The expected texts are raw strings: \n in them is a backslash and an n, not a line break.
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
        const ProgramOutcome refusal = drive(folder, each.options);
        expectRefusal(refusal, "morvane2-drive");
        EXPECT_THAT(refusal.said, testing::HasSubstr(each.said));
    }
}

}  // namespace
}  // namespace morvane
