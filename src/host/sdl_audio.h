// Sound through SDL_mixer: effects are held in memory, music is streamed.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/audio.h"
#include "host/sdl_handle.h"

namespace morvane {

/// Without a sound device it plays nothing.
class SdlAudio : public Audio {
public:
    /// `folder` holds an Ogg file for each library sound.
    explicit SdlAudio(std::filesystem::path folder);
    ~SdlAudio() override;

    /// Throws `AssetError` if the file is missing or broken.
    void load(std::string_view sound, Kind kind) override;
    Channel play(std::string_view sound, int times, double volume) override;
    void stop(Channel channel) override;
    void setVolume(Channel channel, double volume) override;

private:
    static constexpr int VOICES = 32;

    /// The mixer's voice that this playback was the last to use, or -1.
    int voiceOf(Channel channel) const;

    std::filesystem::path folder;
    bool hasDevice = false;
    std::map<std::string, SdlHandle<Mix_Chunk, Mix_FreeChunk>, std::less<>> effects;
    std::map<std::string, SdlHandle<Mix_Music, Mix_FreeMusic>, std::less<>> music;

    Channel lastChannel = SILENT;
    Channel musicChannel = SILENT;
    std::array<Channel, VOICES> voices{};
};

}  // namespace morvane
