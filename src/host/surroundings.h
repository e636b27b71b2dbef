// What the game is told about its surroundings: the kind of device and the outside addresses.
#pragma once

#include "engine/platform/platform.h"

namespace morvane {

enum class DeviceKind { Desktop, Phone, Tablet };

/// A device of that kind whose game has so many pixels.
Device describeDevice(DeviceKind kind, int width, int height);

/// The build's three addresses, each overridden by the environment variable of its name.
Addresses configuredAddresses();

}  // namespace morvane
