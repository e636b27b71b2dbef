// Music and sound effects by name: one music at a time, and effects that do not pile up.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/events/signal.h"
#include "engine/platform/audio.h"

namespace morvane {

class SoundSystem {
public:
    SoundSystem() = delete;

    static void InitSounds();
    /// Once a frame: runs the music's fade-out and the effects' cooldowns.
    static void Update();

    static void PlaySound(std::string_view name);
    /// Stops the effect that started last.
    static void StopSound();

    /// Asking for the music that already plays restarts it only with `force`.
    static void PlayMusic(std::string_view name, bool force = false);
    static void PlayLastMusic(bool force = false);
    /// Fades the music out, unless it is to stop `atOnce`.
    static void StopMusic(bool atOnce = false, bool keepName = false);

    /// The music last asked for and not forgotten since; empty if none.
    static inline std::string LastMusicName;
    /// Tells the name of each effect that starts.
    static inline Signal<std::string_view> soundStarted;

private:
    static constexpr double MUSIC_VOLUME = 0.5;

    /// Frames to wait, for each cooldown slot.
    static inline std::array<int, 16> sounds{};
    static inline Audio::Channel soundChannel = Audio::SILENT;
    static inline Audio::Channel musicChannel = Audio::SILENT;
    static inline double musicVolume = MUSIC_VOLUME;
    static inline bool stopMusicFlag = false;
};

}  // namespace morvane
