/*
 * Plays effects and music through SDL_mixer. Sounds are loaded by name, as an effect or as music,
 * and play looks them up by that name. A successful play gets a new number as its channel, kept
 * for the mixer voice or the music that plays it, so stop and setVolume leave alone whatever has
 * since taken its place. Without a sound device nothing is loaded, and play returns SILENT.
 */
#include "host/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "engine/assets/asset_error.h"
#include "engine/math/scalar.h"

namespace morvane {
namespace {

constexpr int SAMPLE_RATE = 44100;  // Hz
constexpr int STEREO = 2;
// 1024 / 44,100 Hz is about 23 ms, against 33 ms for a frame.
constexpr int BUFFER = 1024;  // samples: less than a frame's delay

// Clamped before scaling: 0.5 gives 64 of the mixer's 128, and 1.7 gives 128.
int mixerVolume(double volume) {
    return nearest(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME);
}

/// Discards standard error for as long as it lives.
class MutedErrors {
public:
    // Keeps a duplicate of standard error to restore later; if none can be had, nothing is muted,
    // as that could not be undone.
    MutedErrors() : usual(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        if (const int sink = usual < 0 ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC); sink >= 0) {
            dup2(sink, STDERR_FILENO);
            close(sink);
        }
    }
    MutedErrors(const MutedErrors&) = delete;
    ~MutedErrors() {
        if (usual >= 0) {
            dup2(usual, STDERR_FILENO);
            close(usual);
        }
    }

private:
    int usual;
};

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path folder) : folder(std::move(folder)) {
    // Each sound library that SDL tries in vain complains by itself, ALSA at great length.
    const MutedErrors muted;
    hasDevice = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, STEREO, BUFFER) == 0;
    if (hasDevice) {
        Mix_AllocateChannels(VOICES);
    }
}

SdlAudio::~SdlAudio() {
    // Cleared while the mixer is still open: left to the members' own destruction, the sounds
    // would go after Mix_CloseAudio.
    effects.clear();
    music.clear();
    if (hasDevice) {
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::load(std::string_view sound, Kind kind) {
    const std::string name(sound);
    const std::string file = folder / (name + ".ogg");
    // Checked before the device, so that a missing file is noticed on a machine without sound too.
    if (!std::filesystem::exists(file)) {
        throw AssetError(file + " is missing");
    }
    if (!hasDevice || effects.contains(name) || music.contains(name)) {
        return;
    }
    const auto keep = [&](auto& sounds, auto* loaded) {
        if (!loaded) {
            throw AssetError(file + ": " + Mix_GetError());
        }
        sounds[name].reset(loaded);
    };
    if (kind == Kind::Effect) {
        keep(effects, Mix_LoadWAV(file.c_str()));
    } else {
        keep(music, Mix_LoadMUS(file.c_str()));
    }
}

Audio::Channel SdlAudio::play(std::string_view sound, int times, double volume) {
    if (const auto piece = music.find(sound); piece != music.end()) {
        Mix_VolumeMusic(mixerVolume(volume));
        musicChannel = Mix_PlayMusic(piece->second.get(), times) == 0 ? ++lastChannel : SILENT;
        return musicChannel;
    }
    const auto effect = effects.find(sound);
    const int voice = effect == effects.end() ? -1 : Mix_GroupAvailable(-1);
    if (voice < 0) {
        return SILENT;
    }
    Mix_Volume(voice, mixerVolume(volume));
    // Mix_PlayMusic counts plays, but Mix_PlayChannel counts the repeats after the first: for 3
    // times it is passed 2.
    const int repeats = times - 1;
    voices[voice] =
        Mix_PlayChannel(voice, effect->second.get(), repeats) < 0 ? SILENT : ++lastChannel;
    return voices[voice];
}

void SdlAudio::stop(Channel channel) {
    if (channel != SILENT && channel == musicChannel) {
        Mix_HaltMusic();
    } else if (const int voice = voiceOf(channel); voice >= 0) {
        Mix_HaltChannel(voice);
    }
}

void SdlAudio::setVolume(Channel channel, double volume) {
    if (channel != SILENT && channel == musicChannel) {
        Mix_VolumeMusic(mixerVolume(volume));
    } else if (const int voice = voiceOf(channel); voice >= 0) {
        Mix_Volume(voice, mixerVolume(volume));
    }
}

int SdlAudio::voiceOf(Channel channel) const {
    const auto voice = std::ranges::find(voices, channel);
    // A voice whose play failed holds SILENT, so a search for SILENT could find one; it is ruled
    // out here.
    return channel == SILENT || voice == voices.end() ? -1
                                                      : static_cast<int>(voice - voices.begin());
}

}  // namespace morvane
