// Playback of the library's sounds, each on a channel of its own.
#pragma once

#include <string_view>

namespace morvane {

class Audio {
public:
    /// Names one playback for good: once that has ended, using its handle does nothing.
    using Channel = int;
    static constexpr Channel SILENT = 0;

    /// Effects are short and overlap; music is long, and one piece plays at a time.
    enum class Kind { Effect, Music };

    virtual ~Audio() = default;

    /// Gets a library sound ready to be played.
    virtual void load(std::string_view sound, Kind kind) = 0;
    /// Plays it `times` times from its beginning. `SILENT` if it could not be started.
    virtual Channel play(std::string_view sound, int times, double volume) = 0;
    virtual void stop(Channel channel) = 0;
    /// From 0 to 1.
    virtual void setVolume(Channel channel, double volume) = 0;
};

}  // namespace morvane
