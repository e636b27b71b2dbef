/*
 * Keeps the unlocked achievements in memory and writes the whole set to the store at each new one.
 * Signing in or out and showing the screen are only queued when asked for, and poll carries them
 * out in order.
 */
#include "host/local_games_service.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/store.h"
#include "host/achievements_screen.h"

namespace morvane {
namespace {

constexpr const char* DOCUMENT = "achievements";

}  // namespace

LocalGamesService::LocalGamesService(Store& store) : store(store) {}

LocalGamesService::~LocalGamesService() = default;

void LocalGamesService::initialise() {
    if (const auto text = store.read(DOCUMENT)) {
        try {
            unlocked = nlohmann::json::parse(*text).at("unlocked").get<std::set<std::string>>();
        } catch (const nlohmann::json::exception&) {
            // The set is assigned only if all of the parsing succeeds, so here it is still as it
            // was.
            store.setAside(DOCUMENT);
        }
    }
}

void LocalGamesService::unlockAchievement(const std::string& id) {
    // An achievement unlocked before is not inserted again, and costs no write.
    if (unlocked.insert(id).second) {
        store.write(DOCUMENT, nlohmann::json{{"unlocked", unlocked}}.dump());
    }
}

void LocalGamesService::poll() {
    if (achievementsScreen && achievementsScreen->isDismissed()) {
        achievementsScreen.reset();
    }
    // The queue is emptied first, so a request made by a listener during emit waits for the next
    // poll.
    for (const Request request : std::exchange(requests, {})) {
        if (request == Request::ShowAchievements) {
            achievementsScreen = std::make_unique<AchievementsScreen>(unlocked);
        } else {
            signedIn = request == Request::SignIn;
            (signedIn ? signInSucceeded : signedOut).emit();
        }
    }
}

Stage* LocalGamesService::screen() const {
    return achievementsScreen ? &achievementsScreen->stage() : nullptr;
}

}  // namespace morvane
