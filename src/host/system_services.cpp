#include "host/system_services.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "host/sdl_handle.h"

namespace morvane {

Date SystemClock::now() const {
    return std::chrono::floor<Date::duration>(std::chrono::system_clock::now());
}

void SystemBrowser::launch(const std::string& url) {
    // SDL hands it to xdg-open as one argument, with no shell, and does not wait for the browser.
    SDL_OpenURL(url.c_str());
}

std::string systemLanguage() {
    // These two go before LANG for the language of messages, but SDL reads only LANG and LANGUAGE.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES"}) {
        if (const char* locale = std::getenv(variable); locale && *locale) {
            const std::string_view name(locale);
            return std::string(name.substr(0, name.find_first_of(".@")));
        }
    }
    const SdlHandle<SDL_Locale, SDL_free> locales(SDL_GetPreferredLocales());
    return locales && locales->language ? locales->language : "en";
}

}  // namespace morvane
