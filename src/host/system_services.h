// The small services that the operating system supplies: the time, the browser, the language.
#pragma once

#include "engine/platform/browser.h"
#include "engine/platform/clock.h"

namespace morvane {

class SystemClock : public Clock {
public:
    Date now() const override;
};

class SystemBrowser : public Browser {
private:
    void launch(const std::string& url) override;
};

/// The code of the user's first preferred language.
std::string systemLanguage();

}  // namespace morvane
