// Ownership of what SDL hands out.
#pragma once

#include <memory>

namespace morvane {

template <auto release>
struct SdlDeleter {
    void operator()(auto* object) const { release(object); }
};

template <class Object, auto release>
using SdlHandle = std::unique_ptr<Object, SdlDeleter<release>>;

}  // namespace morvane
