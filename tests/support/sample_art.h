// A few symbols of known colours and frames, for the engine's tests.
#pragma once

#include "engine/assets/library.h"
#include "support/scratch_folder.h"

namespace morvane {

/// Symbols read from `json`, apart from the library. They may use the picture "strip": three 2 x 2
/// cels, red, green and blue.
class SampleArt {
public:
    explicit SampleArt(const std::string& json);

    /// A clip of the first symbol.
    ClipPtr make() const { return Clip::instantiate(*symbols.front()); }

    std::vector<std::shared_ptr<Symbol>> symbols;

private:
    ScratchFolder folder;
};

}  // namespace morvane
