// Everything that a host supplies to the game. The host owns the services, and they outlive it.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/audio.h"
#include "engine/platform/browser.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/games_service.h"
#include "engine/platform/http.h"
#include "engine/platform/image_decoder.h"
#include "engine/platform/store.h"

namespace morvane {

/// Where the game reaches out to. An empty address fetches and opens nothing.
struct Addresses {
    std::string feed;  // scheme and host
    std::string storePage;
    std::string site;
};

struct Platform {
    Audio& audio;
    Store& store;
    Http& http;
    ImageDecoder& images;
    GamesService& games;
    Clock& clock;
    Browser& browser;
    Device device;
    Addresses addresses;
    /// Ends the application after the running frame.
    std::function<void()> quit;
};

}  // namespace morvane
