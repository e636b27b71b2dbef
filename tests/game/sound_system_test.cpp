/*
 * Checks which calls to SoundSystem become playbacks, using an audio device that records instead
 * of sounding. An effect belongs to a slot with a cooldown that Update counts down, and a call
 * during the cooldown is dropped, even if it names another effect of the same slot. Music has
 * rules of its own: a repeated request plays on, stopping fades it out, and losing the foreground
 * cuts it off until the game returns.
 */
#include "game/sound_system.h"

#include <gtest/gtest.h>

#include "game/utils.h"
#include "headless/driver.h"

namespace morvane {
namespace {

/// The first screen is silent, so all that sounds here is the test's own.
struct SoundSystemTest : testing::Test {
    Driver driver;
    // Bound to the driver's own list, so it must be declared after the driver; entries keep their
    // index as new ones are added.
    std::vector<RecordingAudio::Playback>& played = driver.audio.playbacks;
};

TEST_F(SoundSystemTest, AnEffectAskedForEveryFrameSoundsOncePerCooldown) {
    std::map<std::string, std::vector<int>> heard;
    for (int frame = 0; frame < 11; ++frame) {
        // The order matters: jump comes before logo and select before confirm, so the second of
        // each pair finds its slot taken on every frame. Names that never sound get no entry in
        // the map, not even an empty one.
        for (const char* name : {"jump", "logo", "glue", "select", "confirm", "unknown"}) {
            SoundSystem::PlaySound(name);
        }
        for (const std::string& name : driver.takeSounds()) {
            heard[name].push_back(frame);
        }
        driver.frames(1);
    }
    EXPECT_EQ(heard, (decltype(heard){
                         {"jump", {0, 3, 6, 9}}, {"glue", {0, 5, 10}}, {"select", {0, 3, 6, 9}}}));
}

TEST_F(SoundSystemTest, EachEffectHasItsSoundItsCooldownAndItsSlot) {
    const struct {
        const char* name;
        const char* sound;
        int cooldown;  // calls of Update
        const char* sharesSlotWith;
    } effects[] = {
        {"logo", "SoundLogo", 3, "jump"},
        {"jump", "SoundJump", 3, "logo"},
        {"point", "SoundPoint", 3, ""},
        {"hurt", "SoundDies", 3, ""},
        {"increase", "SoundIncrease", 3, ""},
        {"decrease", "SoundDecrease", 3, ""},
        {"select", "SoundSelect", 3, "confirm"},
        {"confirm", "SoundSelect", 3, "select"},
        {"back", "SoundBack", 3, ""},
        {"explosion", "SoundExplosion", 3, ""},
        {"checkpoint", "SoundCheckpoint", 3, "start"},
        {"start", "SoundConfirmLong", 3, "checkpoint"},
        {"glue", "SoundGlue", 5, ""},
        {"splash", "SoundSplash", 5, ""},
        {"digest", "SoundDigest", 5, ""},
    };
    const auto updates = [](int count) {
        for (; count > 0; --count) {
            SoundSystem::Update();
        }
    };
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.name);
        for (const auto& other : effects) {
            // Five updates outlast the longest cooldown, so what the previous pair played cannot
            // block this one.
            updates(5);
            const std::size_t before = played.size();
            SoundSystem::PlaySound(effect.name);
            SoundSystem::PlaySound(other.name);
            // An effect paired with itself also shares its slot. The empty string equals none of
            // the names, so it marks an effect that has a slot to itself.
            const bool shared =
                &other == &effect || other.name == std::string_view(effect.sharesSlotWith);
            EXPECT_EQ(played.size() - before, shared ? 1 : 2) << other.name;
        }
        updates(5);
        SoundSystem::PlaySound(effect.name);
        EXPECT_EQ(played.back().sound, effect.sound);
        EXPECT_EQ(played.back().volume, 0.5);
        EXPECT_EQ(played.back().times, 1);
        const std::size_t heard = played.size();
        int waited = 0;
        // Asks again after each update until a second playback appears. The bound of 10 ends the
        // loop if none ever does.
        while (played.size() == heard && waited < 10) {
            updates(1);
            ++waited;
            SoundSystem::PlaySound(effect.name);
        }
        EXPECT_EQ(waited, effect.cooldown);
    }
}

TEST_F(SoundSystemTest, StoppingEndsOnlyTheLatestEffect) {
    SoundSystem::PlaySound("glue");
    SoundSystem::PlaySound("jump");
    SoundSystem::StopSound();
    EXPECT_FALSE(played.at(0).stopped);
    EXPECT_TRUE(played.at(1).stopped);
}

TEST_F(SoundSystemTest, WhatIsAskedForWhileSwitchedOffLeavesNoTrace) {
    // Off comes first: had the silent calls started a cooldown or been remembered as the current
    // music, the second pass would play fewer than two.
    for (const bool on : {false, true}) {
        Utils::SoundOn = Utils::MusicOn = on;
        SoundSystem::PlaySound("jump");
        SoundSystem::PlayMusic("menu");
        EXPECT_EQ(played.size(), on ? 2 : 0);
    }
}

TEST_F(SoundSystemTest, MusicPlaysOnFadesIn13FramesAndComesBackAtFullVolume) {
    SoundSystem::PlayMusic("menu");
    SoundSystem::PlayMusic("menu");
    ASSERT_EQ(played.size(), 1);
    SoundSystem::StopMusic();
    EXPECT_EQ(driver.framesUntil([&] { return played[0].stopped; }, 20), 13);

    SoundSystem::PlayMusic("menu");
    SoundSystem::StopMusic();
    driver.frames(2);
    // Asked for in the middle of the fade, the music begins as a new playback while the fading one
    // is stopped. Two frames later its volume is still 0.5, so the old fade has not carried over
    // to it.
    SoundSystem::PlayMusic("menu");
    driver.frames(2);
    EXPECT_TRUE(played.at(1).stopped);
    EXPECT_EQ(played.at(2).volume, 0.5);
}

TEST_F(SoundSystemTest, TheBackgroundFreezesTheGameAndTheMusicStartsOver) {
    SoundSystem::PlayMusic("intro");
    driver.stage().deactivate.emit();
    EXPECT_TRUE(played.at(0).stopped);
    // Running, the game would have left its entry screen by the 21st frame, so 30 frames without a
    // change show that it stands still.
    driver.frames(30);
    EXPECT_EQ(driver.game().screenName(), "GameEntryState");

    driver.stage().activate.emit();
    // The fade starts on the sixth frame, just as after a normal launch, so none of the 30 frames
    // were counted.
    driver.frames(6);
    EXPECT_TRUE(driver.game().isFading());
    EXPECT_EQ(played.at(1).sound, "MusicIntro");
    EXPECT_EQ(played.at(1).times, 1);
    EXPECT_EQ(played.at(1).volume, 0.5);
}

}  // namespace
}  // namespace morvane
