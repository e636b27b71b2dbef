// The game on the desktop: the window, the services and the frame loop.
#pragma once

#include <filesystem>

#include "host/surroundings.h"

namespace morvane {

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    DeviceKind device = DeviceKind::Desktop;
    std::filesystem::path dataFolder;
};

/// Returns when the player has quit. Throws if there is no display or an asset is missing.
void runOnDesktop(const DesktopOptions& options);

}  // namespace morvane
