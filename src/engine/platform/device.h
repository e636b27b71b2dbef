// What the game may know about the device that it runs on. The screen's size is the stage's.
#pragma once

#include <string>

namespace morvane {

struct Device {
    /// Played with keys and a mouse, not by touch.
    bool isDesktop = true;
    double resolutionX = 0;  // px
    double resolutionY = 0;
    double dpi = 96;
    /// The code of the first preferred language, such as "en" or "zh_CN".
    std::string language = "en";
};

}  // namespace morvane
