// morvane2-drive: plays a script through the game with no window, as fast as it can.
#include <fstream>
#include <iostream>
#include <optional>

#include "engine/text/printable.h"
#include "game/utils.h"
#include "headless/script.h"
#include "host/command_line.h"
#include "host/file_store.h"

namespace morvane {
namespace {

// Compared with both the script and the trace name, so the one sign means standard input for the
// first and standard output for the second.
constexpr const char* STANDARD_STREAM = "-";

struct Job {
    DriverOptions options;
    std::string script;
    std::string dataFolder;
    std::string trace;
};

// Takes the job by value, because it completes the options with the store and the addresses before
// the driver copies them. The script is parsed first, so a mistake in it ends the run before the
// trace file is opened and emptied.
void run(Job job) {
    const Script script =
        job.script == STANDARD_STREAM ? Script(std::cin, "stdin") : Script::load(job.script);

    std::ofstream traceFile;
    if (!job.trace.empty() && job.trace != STANDARD_STREAM) {
        traceFile.open(job.trace);
    }
    std::ostream& trace = job.trace == STANDARD_STREAM ? std::cout : traceFile;

    // The store holds its folder while it lives, so it is made only for a folder that was named.
    std::optional<FileStore> store;
    if (!job.dataFolder.empty()) {
        // The driver keeps this pointer, so the optional is declared before the driver and is
        // destroyed after it.
        job.options.store = &store.emplace(job.dataFolder);
    }
    job.options.localGames = true;
    job.options.addresses = configuredAddresses();
    Driver driver(job.options);
    // How fast the feed arrives must not decide what a script does.
    driver.awaitHttp();
    // Called after each frame. A trace line takes the sounds gathered so far, so a sound appears
    // in one line and not again in the next.
    script.run(driver, [&] {
        if (!job.trace.empty()) {
            trace << driver.traceLine() << '\n';
        }
    });
    // A stream that failed to open or to write stays in its failed state, so one check at the end
    // covers both.
    if (!trace.flush()) {
        throw std::runtime_error("cannot write " + job.trace);
    }
}

}  // namespace
}  // namespace morvane

// The try block spans the whole function, so errors from setting up the options are reported like
// those from the run.
int main(int argc, char** argv) try {
    using namespace morvane;

    Job job;
    DriverOptions& options = job.options;
    std::string map;
    CLI::App app("Plays a script through Morvane 2 with no window.", "morvane2-drive");
    app.add_option("SCRIPT", job.script, "A script file, or - for standard input")->required();
    addScreenOptions(app, options.width, options.height, options.device);
    addDataFolderOption(app, job.dataFolder, "Use the store there, not a fresh one in memory");
    // Either range is accepted and a level between them is refused. Without the option the level
    // stays 0, and the driver then starts no level itself.
    CLI::Option* level =
        app.add_option("--level", options.level, "Start in that level")
            ->check(CLI::Range(1, Utils::LAST_LEVEL) |
                    CLI::Range(Utils::FIRST_SEASONAL_LEVEL, Utils::LAST_SEASONAL_LEVEL));
    // The driver uses a map only for the level it was started with, so a map without a level is
    // refused.
    app.add_option("--map", map, "Play this map under the level's rules")->needs(level);
    app.add_option("--seed", options.seed, "Seeds the random source (1)");
    app.add_option("--trace", job.trace, "Write a JSON object per frame; - is standard output");
    app.add_flag("--draw", options.draw, "Draw every frame, not only for shots");
    if (const auto status = parseCommandLine(app, argc, argv)) {
        return *status;
    }
    options.map = map;
    run(job);
} catch (const std::exception& error) {
    morvane::sayOnStandardError(error.what());
    return morvane::EXIT_BAD_INPUT;
}
