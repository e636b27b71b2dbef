// The service that signs a player in and keeps achievements. It answers between frames.
#pragma once

#include <string>

#include "engine/events/signal.h"

namespace morvane {

class GamesService {
public:
    enum class Availability { Available, UserCanRecover, Unavailable };

    virtual ~GamesService() = default;

    /// Whether the play services beneath it are there, and their own dialog for putting that right.
    virtual Availability checkAvailability() = 0;
    virtual void showRecoveryDialog() = 0;

    virtual bool isSupported() const = 0;
    virtual void initialise() = 0;

    virtual void signIn() = 0;
    virtual void signOut() = 0;
    virtual bool isSignedIn() const = 0;

    virtual bool supportsAchievements() const = 0;
    virtual void unlockAchievement(const std::string& id) = 0;
    virtual void showAchievements() = 0;

    Signal<> signInSucceeded;
    Signal<> signInFailed;
    Signal<> signedOut;
};

}  // namespace morvane
