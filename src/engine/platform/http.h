// HTTP GET that never holds up a frame.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/events/signal.h"

namespace morvane {

class Http {
public:
    /// Gets the body, or nothing if the load failed.
    using Callback = std::function<void(std::optional<std::string> body)>;

    virtual ~Http() = default;

    /// Answers at most once, between frames. An address or a redirect that is not http or https,
    /// an error status and a body over `maxBytes` all fail. Dropping the result ends the request.
    virtual Subscription get(const std::string& url, std::size_t maxBytes, Callback done) = 0;
};

}  // namespace morvane
