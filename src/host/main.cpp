// morvane2: the game's command line.
#include "engine/text/printable.h"
#include "game/utils.h"
#include "host/command_line.h"
#include "host/desktop.h"
#include "host/file_store.h"

// A function try block, so that an exception from the options, the setup or the game itself ends
// in a message and a failing exit status.
int main(int argc, char** argv) try {
    using namespace morvane;

    DesktopOptions options;
    std::string dataFolder = FileStore::defaultFolder();
    CLI::App app("Morvane 2: roll, stick, grow and eat your way out.", "morvane2");
    app.set_version_flag("--version", std::string("Morvane 2 ") + Utils::ANDROID_VERSION_STRING);
    addScreenOptions(app, options.width, options.height, options.device);
    app.add_flag("--fullscreen", options.fullscreen, "Fill the whole screen");
    // The help text is built before parsing, so it names the default folder.
    addDataFolderOption(app, dataFolder, "Where progress is kept (" + printable(dataFolder) + ")");
    if (const auto status = parseCommandLine(app, argc, argv)) {
        return *status;
    }
    // Copied only now, because parsing may have replaced the default.
    options.dataFolder = dataFolder;
    runOnDesktop(options);
} catch (const std::exception& error) {
    morvane::sayOnStandardError(error.what());
    return EXIT_FAILURE;
}
