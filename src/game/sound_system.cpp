/*
 * Plays music and effects through the platform's audio, looking each name up in a table.
 * `InitSounds` resets the state and loads the sounds; `Update` must then run each frame, because
 * the fade-out and the cooldowns advance only there. Music has a channel of its own, and its name
 * is remembered so that it can be resumed and is not restarted needlessly.
 */
#include "game/sound_system.h"

#include <algorithm>

#include "game/utils.h"

namespace morvane {
namespace {

constexpr double EFFECT_VOLUME = 0.5;
// From the full 0.5 a fade takes 13 updates: 12 steps leave 0.02, and the next is cut to 0.
constexpr double FADE_STEP = 0.04;  // of volume, each frame
constexpr int ENDLESS = 10000;      // times

// `slot` is an index into `sounds`, so it must stay below 16. "select" and "confirm" share slot 5,
// so either one holds back the other until the cooldown has run out.
struct Effect {
    std::string_view name;
    std::string_view sound;
    int slot;      // names that share one block each other
    int cooldown;  // frames
};

constexpr Effect EFFECTS[] = {
    {"logo", "SoundLogo", 0, 3},
    {"jump", "SoundJump", 0, 3},
    {"point", "SoundPoint", 1, 3},
    {"hurt", "SoundDies", 2, 3},
    {"increase", "SoundIncrease", 3, 3},
    {"decrease", "SoundDecrease", 4, 3},
    {"select", "SoundSelect", 5, 3},
    {"confirm", "SoundSelect", 5, 3},
    {"back", "SoundBack", 6, 3},
    {"explosion", "SoundExplosion", 7, 3},
    {"checkpoint", "SoundCheckpoint", 8, 3},
    {"start", "SoundConfirmLong", 8, 3},
    {"glue", "SoundGlue", 10, 5},
    {"splash", "SoundSplash", 11, 5},
    {"digest", "SoundDigest", 12, 5},
};

struct Music {
    std::string_view name;
    std::string_view sound;
    int times;
};

constexpr Music MUSIC[] = {
    {"intro", "MusicIntro", 1},         {"menu", "MusicMenu", ENDLESS},
    {"stage1", "MusicLevel1", ENDLESS}, {"stage2", "MusicLevel2", ENDLESS},
    {"stage3", "MusicLevel3", ENDLESS}, {"halloween", "MusicHalloween", ENDLESS},
};

Audio& audio() {
    return Utils::platform->audio;
}

}  // namespace

void SoundSystem::InitSounds() {
    sounds = {};
    soundChannel = musicChannel = Audio::SILENT;
    musicVolume = MUSIC_VOLUME;
    stopMusicFlag = false;
    LastMusicName.clear();
    for (const Effect& effect : EFFECTS) {
        audio().load(effect.sound, Audio::Kind::Effect);
    }
    for (const Music& music : MUSIC) {
        audio().load(music.sound, Audio::Kind::Music);
    }
}

void SoundSystem::Update() {
    if (stopMusicFlag) {
        musicVolume = std::max(0.0, musicVolume - FADE_STEP);
        audio().setVolume(musicChannel, musicVolume);
        if (musicVolume <= 0) {
            stopMusicFlag = false;
            audio().stop(musicChannel);
        }
    }
    for (int& wait : sounds) {
        wait = std::max(0, wait - 1);
    }
}

void SoundSystem::PlaySound(std::string_view name) {
    const auto effect = std::ranges::find(EFFECTS, name, &Effect::name);
    // A cooldown of 3 set during the game's update is 0 after three calls of `Update`, so the slot
    // is free again three frames later. Unknown names are ignored.
    if (!Utils::SoundOn || effect == std::end(EFFECTS) || sounds[effect->slot] > 0) {
        return;
    }
    soundChannel = audio().play(effect->sound, 1, EFFECT_VOLUME);
    sounds[effect->slot] = effect->cooldown;
    soundStarted.emit(effect->name);
}

void SoundSystem::StopSound() {
    audio().stop(soundChannel);
}

void SoundSystem::PlayMusic(std::string_view name, bool force) {
    // While music is off the name is not stored either, so `PlayLastMusic` will not pick it up
    // later.
    if (!Utils::platform || !Utils::MusicOn || (name == LastMusicName && !force)) {
        return;
    }
    // A fade still running would otherwise lower and stop the new music.
    stopMusicFlag = false;
    audio().stop(musicChannel);
    musicVolume = MUSIC_VOLUME;
    // Looked up before `LastMusicName` changes, because `PlayLastMusic` passes a view of that very
    // string. An unknown name brings silence but is still remembered.
    const auto music = std::ranges::find(MUSIC, name, &Music::name);
    LastMusicName = std::string(name);
    if (music != std::end(MUSIC)) {
        musicChannel = audio().play(music->sound, music->times, musicVolume);
    }
}

void SoundSystem::PlayLastMusic(bool force) {
    PlayMusic(LastMusicName, force);
}

void SoundSystem::StopMusic(bool atOnce, bool keepName) {
    // Forgetting the name lets the same music be asked for again without `force`.
    if (!keepName) {
        LastMusicName.clear();
    }
    stopMusicFlag = true;
    if (atOnce) {
        musicVolume = 0;
        audio().stop(musicChannel);
    }
}

}  // namespace morvane
