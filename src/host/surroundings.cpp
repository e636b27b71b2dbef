/*
 * Describes the device from its kind and pixel size, and collects the outside addresses from the
 * environment or the build.
 */
#include "host/surroundings.h"

#include <cmath>
#include <cstdlib>

namespace morvane {
namespace {

// Screen diagonals, in inches.
constexpr double MONITOR = 24;
constexpr double PHONE = 6;
constexpr double TABLET = 10;

// Only an unset variable falls back to `built`; one set to an empty string counts as a value.
std::string setting(const char* name, const char* built) {
    const char* value = std::getenv(name);
    return value ? value : built;
}

}  // namespace

// The density rests on an assumed diagonal: 1920x1080 has about 2203 pixels across, so 92 dpi on a
// desktop and 367 on a phone.
Device describeDevice(DeviceKind kind, int width, int height) {
    const double inches = kind == DeviceKind::Phone    ? PHONE
                          : kind == DeviceKind::Tablet ? TABLET
                                                       : MONITOR;
    return {.isDesktop = kind == DeviceKind::Desktop,
            .resolutionX = static_cast<double>(width),
            .resolutionY = static_cast<double>(height),
            .dpi = std::hypot(width, height) / inches};
}

Addresses configuredAddresses() {
    return {.feed = setting("MORVANE2_FEED_URL", MORVANE2_FEED_URL),
            .storePage = setting("MORVANE2_STORE_URL", MORVANE2_STORE_URL),
            .site = setting("MORVANE2_SITE_URL", MORVANE2_SITE_URL)};
}

}  // namespace morvane
