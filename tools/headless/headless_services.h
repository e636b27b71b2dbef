// Services for a game with no window, which note what they are asked for and answer as scripted.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/platform/platform.h"

namespace morvane {

// A channel is the place of its playback in the list, counted from 1. Entries must therefore not
// be removed or reordered while the game may still use their channels.
class RecordingAudio : public Audio {
public:
    struct Playback {
        std::string sound;
        int times = 1;
        double volume = 1;
        bool stopped = false;
    };

    /// Everything that was started, in order.
    std::vector<Playback> playbacks;

    void load(std::string_view, Kind) override {}

    Channel play(std::string_view sound, int times, double volume) override {
        playbacks.push_back({std::string(sound), times, volume});
        // The size after the addition: the first sound gets channel 1 and is found again at index
        // 0.
        return static_cast<Channel>(playbacks.size());
    }

    void stop(Channel channel) override {
        // A silent channel has no playback behind it, so it must not be used as an index.
        if (channel != SILENT) {
            playbacks[channel - 1].stopped = true;
        }
    }

    void setVolume(Channel channel, double volume) override {
        if (channel != SILENT) {
            playbacks[channel - 1].volume = volume;
        }
    }
};

// Keeps documents for as long as the object lives; the driver uses its own unless the options name
// another store.
class MemoryStore : public Store {
public:
    std::map<std::string, std::string> documents;

    std::optional<std::string> read(const std::string& name) override {
        const auto found = documents.find(name);
        return found == documents.end() ? std::nullopt : std::optional(found->second);
    }

    void write(const std::string& name, const std::string& text) override {
        documents[name] = text;
    }

    // Renames the document, replacing an earlier one set aside under the same name. It must exist,
    // because an empty node has no value to read.
    void setAside(const std::string& name) override {
        documents[name + ".damaged"] = documents.extract(name).mapped();
    }
};

/// Moves only when it is told to.
class FixedClock : public Clock {
public:
    // The same start for every run, so whatever the game derives from the date repeats. It holds
    // microseconds, and `now` rounds only its own result, so rounding errors do not add up over
    // frames.
    std::chrono::sys_time<std::chrono::microseconds> time =
        std::chrono::sys_days(std::chrono::year(2024) / 6 / 1);

    Date now() const override { return std::chrono::floor<Date::duration>(time); }

    void advance(std::chrono::microseconds elapsed) {
        // Moved before the timers run, so a timer that asks for the time gets the new one.
        time += elapsed;
        runTimers(elapsed);
    }
};

// Requests only note which signal is due, and `poll` sends it, so an answer does not arrive inside
// the call that asked for it. There is room for one: a later request before the poll replaces the
// earlier.
class ScriptedGamesService : public GamesService {
public:
    bool signInWorks = true;
    bool hasAchievements = true;

    bool signedIn = false;
    int signInRequests = 0;
    int achievementsShown = 0;
    /// Identifiers, in order and with repeats.
    std::vector<std::string> unlocked;

    Availability checkAvailability() override { return Availability::Available; }
    void showRecoveryDialog() override {}
    bool isSupported() const override { return true; }
    void initialise() override {}

    void signIn() override {
        ++signInRequests;
        // The outcome is settled by `signInWorks` at the time of the request, not of the poll.
        answer = signInWorks ? &signInSucceeded : &signInFailed;
    }

    void signOut() override { answer = &signedOut; }
    bool isSignedIn() const override { return signedIn; }

    bool supportsAchievements() const override { return hasAchievements; }
    void unlockAchievement(const std::string& id) override { unlocked.push_back(id); }
    void showAchievements() override { ++achievementsShown; }

    /// Between frames: answers the last request.
    void poll() {
        // Cleared before the signal goes out, so a listener may make a new request, which waits
        // for the next poll. The signed-in state is also updated first, for listeners that read
        // it.
        if (const Signal<>* signal = std::exchange(answer, nullptr)) {
            signedIn = signal == &signInSucceeded;
            signal->emit();
        }
    }

private:
    const Signal<>* answer = nullptr;
};

class RecordingBrowser : public Browser {
public:
    std::vector<std::string> opened;

private:
    // Notes the address and opens nothing.
    void launch(const std::string& url) override { opened.push_back(url); }
};

}  // namespace morvane
