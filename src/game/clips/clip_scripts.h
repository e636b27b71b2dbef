// The scripts that art clips carry on their timelines.
#pragma once

namespace morvane {

/// Hands every script to the symbol library, which must have been loaded.
void installClipScripts();

}  // namespace morvane
