// The system's web browser.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

/// Whether `url` is an http or https address, free of control characters.
bool isWebAddress(std::string_view url);

class Browser {
public:
    virtual ~Browser() = default;

    /// Opens a web address. Anything else, the empty address too, opens nothing.
    void open(const std::string& url) {
        if (isWebAddress(url)) {
            launch(url);
        }
    }

private:
    virtual void launch(const std::string& url) = 0;
};

}  // namespace morvane
