#include "game/sound_system.h"

#include <gtest/gtest.h>

#include "game/utils.h"
#include "headless/driver.h"

namespace morvane {
namespace {

/// The first screen is silent, so all that sounds here is the test's own.
struct SoundSystemTest : testing::Test {
    Driver driver;
    std::vector<RecordingAudio::Playback>& played = driver.audio.playbacks;
};

TEST_F(SoundSystemTest, AnEffectAskedForEveryFrameSoundsOncePerCooldown) {
    std::map<std::string, std::vector<int>> heard;
    for (int frame = 0; frame < 11; ++frame) {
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

TEST_F(SoundSystemTest, StoppingEndsOnlyTheLatestEffect) {
    SoundSystem::PlaySound("glue");
    SoundSystem::PlaySound("jump");
    SoundSystem::StopSound();
    EXPECT_FALSE(played.at(0).stopped);
    EXPECT_TRUE(played.at(1).stopped);
}

TEST_F(SoundSystemTest, WhatIsAskedForWhileSwitchedOffLeavesNoTrace) {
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
    SoundSystem::PlayMusic("menu");
    driver.frames(2);
    EXPECT_TRUE(played.at(1).stopped);
    EXPECT_EQ(played.at(2).volume, 0.5);
}

TEST_F(SoundSystemTest, TheBackgroundFreezesTheGameAndTheMusicStartsOver) {
    SoundSystem::PlayMusic("intro");
    driver.stage().deactivate.emit();
    EXPECT_TRUE(played.at(0).stopped);
    driver.frames(30);
    EXPECT_EQ(driver.game().screenName(), "GameEntryState");

    driver.stage().activate.emit();
    driver.frames(6);
    EXPECT_TRUE(driver.game().isFading());
    EXPECT_EQ(played.at(1).sound, "MusicIntro");
    EXPECT_EQ(played.at(1).times, 1);
    EXPECT_EQ(played.at(1).volume, 0.5);
}

}  // namespace
}  // namespace morvane
