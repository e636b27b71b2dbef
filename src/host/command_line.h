// The options that the game shares with the tools that run it, and how all of them fail. It is
// all here in the header, and needs no more of the host than its names, so that a tool that links
// only the engine reads its command line the same way.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/text/printable.h"
#include "host/surroundings.h"

namespace morvane {

constexpr int EXIT_BAD_INPUT = 2;

/// Adds `--size` and `--device`.
inline void addScreenOptions(CLI::App& app, int& width, int& height, DeviceKind& device) {
    const auto setSize = [&width, &height](const std::string& size) {
        constexpr int MIN_SIDE = 100;
        constexpr int MAX_SIDE = 8192;
        char rest = 0;
        if (std::sscanf(size.c_str(), "%5dx%5d%c", &width, &height, &rest) != 2 ||
            std::min(width, height) < MIN_SIDE || std::max(width, height) > MAX_SIDE) {
            throw CLI::ValidationError("--size", "expected WxH, each from 100 to 8192");
        }
    };
    app.add_option_function<std::string>("--size", setSize, "Screen size in pixels (1280x720)")
        ->type_name("WxH");

    static const std::map<std::string, DeviceKind> KINDS{{"desktop", DeviceKind::Desktop},
                                                         {"phone", DeviceKind::Phone},
                                                         {"tablet", DeviceKind::Tablet}};
    app.add_option_function<std::string>(
           "--device", [&device](const std::string& name) { device = KINDS.at(name); },
           "Whose controls and layout to use (desktop)")
        ->check(CLI::IsMember(KINDS));
}

/// Adds `--data-dir`, which must name a folder, a link to one, or nothing yet: the store makes the
/// folder. Anything else is refused with the options, before a window or a store is made.
inline void addDataFolderOption(CLI::App& app, std::string& folder, const std::string& meaning) {
    const auto namesAFolder = [](const std::string& name) -> std::string {
        namespace fs = std::filesystem;
        if (name.empty()) {
            return "an empty name is no folder";
        }
        std::error_code error;
        const fs::file_status found = fs::status(name, error);
        if (fs::is_directory(found)) {
            return "";
        }
        if (error == std::errc::no_such_file_or_directory) {
            // A link that leads nowhere would have the store write wherever it leads.
            return fs::is_symlink(fs::symlink_status(name, error))
                       ? name + " is a link that leads nowhere, not a folder"
                       : "";
        }
        return error ? name + " cannot be a folder: " + error.message() : name + " is not a folder";
    };
    app.add_option("--data-dir", folder, meaning)->type_name("DIR")->check(namesAFolder);
}

/// The exit status if the program is to end here: after `--help`, `--version` or a bad option.
inline std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& done) {
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        sayOnStandardError(error.what());
        return EXIT_BAD_INPUT;
    }
}

}  // namespace morvane
