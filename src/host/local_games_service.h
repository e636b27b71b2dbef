// A games service for a machine that has none: achievements are kept in the local store.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "engine/platform/games_service.h"

namespace morvane {

class AchievementsScreen;
class Stage;
class Store;

/// There is one player, so an achievement counts whether or not they are signed in.
class LocalGamesService : public GamesService {
public:
    explicit LocalGamesService(Store& store);
    ~LocalGamesService() override;

    Availability checkAvailability() override { return Availability::Available; }
    void showRecoveryDialog() override {}
    bool isSupported() const override { return true; }
    void initialise() override;

    void signIn() override { requests.push_back(Request::SignIn); }
    void signOut() override { requests.push_back(Request::SignOut); }
    bool isSignedIn() const override { return signedIn; }

    bool supportsAchievements() const override { return true; }
    void unlockAchievement(const std::string& id) override;
    void showAchievements() override { requests.push_back(Request::ShowAchievements); }

    /// Between frames: answers requests, and opens and closes the achievements screen.
    void poll();
    /// The achievements screen while it is open, or null. It takes the place of the game's stage.
    Stage* screen() const;

private:
    enum class Request { SignIn, SignOut, ShowAchievements };

    Store& store;
    std::set<std::string> unlocked;
    bool signedIn = false;
    std::vector<Request> requests;
    std::unique_ptr<AchievementsScreen> achievementsScreen;
};

}  // namespace morvane
