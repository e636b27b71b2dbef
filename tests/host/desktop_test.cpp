/*
 * Drives the desktop host's parts directly: frame pacing, timers, SDL input and audio, the
 * language taken from the locale, and the local achievements. SDL is steered through environment
 * variables, which have to be set before the window or the audio object is made. Those variables
 * belong to the whole process and outlast the test that sets them, so a test that needs a certain
 * driver names it itself. Time is passed in or counted in recorded bytes where it can be, which
 * keeps results free of the machine's speed.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "engine/assets/library.h"
#include "engine/display/text_field.h"
#include "game/game_utils/achievements_manager.h"
#include "game/utils.h"
#include "headless/driver.h"
#include "host/frame_pacer.h"
#include "host/sdl_audio.h"
#include "host/sdl_input.h"
#include "host/sdl_window.h"
#include "host/system_services.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// The second answer is counted from the beat and not from the moment of asking, so being 20 ms
// late does not shift it. After nine seconds the next beat is long past: the answer is the asking
// time itself, and the beat starts again from there, which makes the last answer 9 s plus one
// frame.
TEST(FramePacer, KeepsItsBeatAndDoesNotCatchUpAfterAStall) {
    const FramePacer::Time start;
    constexpr auto FRAME = FramePacer::FRAME_TIME;
    FramePacer pacer(start);
    EXPECT_EQ(pacer.next(start + 5ms), start + FRAME);
    EXPECT_EQ(pacer.next(start + FRAME + 20ms), start + 2 * FRAME);
    EXPECT_EQ(pacer.next(start + 9s), start + 9s);
    EXPECT_EQ(pacer.next(start + 9s + 1ms), start + 9s + FRAME);
}

TEST(Clock, ATimerKeepsItsOwnPeriodUntilItIsDropped) {
    FixedClock clock;
    int ticks = 0;
    // Declared before it is assigned, because the callback captures it by reference in order to
    // cancel itself on its thirtieth tick.
    Subscription timer;
    timer = clock.every(40ms, [&] {
        if (++ticks == 30) {
            timer.cancel();
        }
    });
    const auto runOneSecond = [&] {
        for (int frame = 0; frame < 30; ++frame) {
            // Thirty such frames make 1000.02 ms, just enough for 25 periods of 40 ms; at 33'333
            // us they would make 999.99 ms and miss the last. A timer that started its period anew
            // at each tick would need two frames a time and reach only 15.
            clock.advance(33'334us);
        }
    };
    runOneSecond();
    EXPECT_EQ(ticks, 25);
    runOneSecond();
    EXPECT_EQ(ticks, 30);
}

TEST(SdlInput, KeysAndFingersReachTheStageThatTheyBeganOn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const SdlWindow window(640, 400, false);
    SdlInput input(window);
    const auto game = std::make_shared<Stage>(640, 400);
    const auto other = std::make_shared<Stage>(640, 400);
    std::vector<int> keys;
    std::vector<Vec2> lifted;
    const Subscription listeners[] = {
        game->keyDown.subscribe([&](int code) { keys.push_back(code); }),
        game->keyUp.subscribe([&](int code) { keys.push_back(-code); }),
        game->on(TouchType::End,
                 [&](auto& touch) {
                     lifted.push_back({touch.stageX, touch.stageY});
                 }),
    };

    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_TAB, SDLK_w, SDLK_F8, SDLK_KP_4, SDLK_LEFT}) {
        input.deliver({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = key}}}, *game);
    }
    // The back key does not repeat.
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_LEFT}) {
        input.deliver({.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = key}}}, *game);
    }
    // The release is delivered while another stage is current, yet the listeners are on the first
    // one. It has to arrive there, or the first stage would believe the key to be held for good.
    input.deliver({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_LEFT}}}, *other);
    // Eight presses were delivered, counting the repeats, and six codes are expected: a press can
    // give none, as the repeated Escape does.
    EXPECT_THAT(keys, ElementsAre(KEY_BACK, Utils::KEY_W, Utils::KEY_w, Utils::KEY_d,
                                  Utils::KEY_LEFT, Utils::KEY_LEFT, -Utils::KEY_LEFT));

    // The mouse button and the finger are down together, so the two touches must be told apart.
    // SDL gives a finger's place as a share of the window: 0.5 of 640 and 0.25 of 400 make (320,
    // 100). The mouse comes in pixels, and (7, 9) stays as it is.
    input.deliver({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT}}, *game);
    input.deliver({.tfinger = {.type = SDL_FINGERDOWN}}, *game);
    input.deliver({.tfinger = {.type = SDL_FINGERUP, .x = 0.5, .y = 0.25}}, *game);
    input.deliver(
        {.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 7, .y = 9}}, *other);
    EXPECT_THAT(lifted, ElementsAre(Vec2{320, 100}, Vec2{7, 9}));
}

TEST(SdlAudio, AnOldHandleDoesNotStopWhatPlaysNow) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio(assetFolder() / "audio");
    audio.load("SoundJump", Audio::Kind::Effect);
    audio.load("MusicMenu", Audio::Kind::Music);
    for (const char* sound : {"SoundJump", "MusicMenu"}) {
        SCOPED_TRACE(sound);
        // Effects play on mixer channels and music apart from them, so the sum covers both kinds;
        // asking for channel -1 counts all that are busy.
        const auto playing = [] { return Mix_Playing(-1) + Mix_PlayingMusic(); };
        const Audio::Channel first = audio.play(sound, 10000, 0.5);
        audio.stop(first);
        EXPECT_EQ(playing(), 0);
        const Audio::Channel second = audio.play(sound, 10000, 0.5);
        // The second sound may be given the channel that the first one freed. Were a handle no
        // more than a channel's number, this stop would silence the new sound.
        audio.stop(first);
        EXPECT_EQ(playing(), 1);
        audio.stop(second);
    }
}

TEST(SdlAudio, IsSilentWithNoDeviceButStillMissesAFile) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "no-such-card", 1);
    testing::internal::CaptureStderr();
    SdlAudio audio(assetFolder() / "audio");
    // Exactly this text must be captured. Anything more would mean that the failed opening wrote
    // to stderr, and anything less that stderr was not given back afterwards.
    std::fputs("still heard", stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "still heard");
    audio.load("SoundJump", Audio::Kind::Effect);
    EXPECT_EQ(audio.play("SoundJump", 1, 0.5), Audio::SILENT);
    // Having no device must not hide a sound that is absent, or a machine without audio would pass
    // over a broken set of assets.
    EXPECT_THROW(audio.load("SoundOfNothing", Audio::Kind::Effect), AssetError);
}

TEST(SystemLanguage, ComesFromTheLocale) {
    const struct {
        const char* all;       // LC_ALL
        const char* messages;  // LC_MESSAGES
        const char* lang;
        const char* language;  // LANGUAGE, a list by preference, which LANG goes before
        std::string_view code;
    } cases[] = {
        {"", "", "zh_TW.UTF-8", "", "zh"},
        {"", "", "de_DE.UTF-8", "zh_CN", "de"},
        {"", "", "", "zh_CN:en_GB", "zh"},
        {"", "", "", "", "en"},
        {"zh_CN.UTF-8", "de_DE", "en_US.UTF-8", "", "zh_CN"},
        {"", "de_DE.UTF-8@euro", "zh_CN.UTF-8", "", "de_DE"},
    };
    // An empty variable counts as unset, and the first one filled in wins, in the order of the
    // columns. What follows a dot or an at sign is cut off. The region stays when the answer comes
    // from LC_ALL or LC_MESSAGES, so de_DE.UTF-8@euro gives de_DE, but goes when it comes from
    // LANG or LANGUAGE, so zh_TW.UTF-8 gives zh.
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.all) + " " + each.messages + " " + each.lang + " " +
                     each.language);
        setenv("LC_ALL", each.all, 1);
        setenv("LC_MESSAGES", each.messages, 1);
        setenv("LANG", each.lang, 1);
        setenv("LANGUAGE", each.language, 1);
        EXPECT_EQ(systemLanguage(), each.code);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        unsetenv(name);
    }
}

// Each sound, alone and at full volume, goes through SDL_mixer onto SDL's disk device, which
// records what a player would hear: every one is heard, and none comes near clipping.
TEST(SdlAudio, EverySoundIsHeardThroughTheMixerWithRoomToSpare) {
    constexpr double BYTES_PER_SECOND = 44100 * 2 * 2;  // 16-bit stereo
    constexpr double HEARD = -30;                       // dBFS, at its loudest
    constexpr double CEILING = -1;                      // dBFS
    const ScratchFolder folder;
    const std::filesystem::path recording = folder.path / "heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms a buffer: much faster than the sound itself
    struct Take {
        std::string sound;
        std::uintmax_t from, to;  // bytes of the recording
    };
    std::vector<Take> takes;
    {
        // In a block of its own, so that the audio object is gone before the recording is read
        // whole.
        SdlAudio audio(assetFolder() / "audio");
        const auto written = [&] {
            return std::filesystem::exists(recording) ? std::filesystem::file_size(recording) : 0;
        };
        // The file lags behind the device by a buffer or two, so each take begins after a rest.
        const auto await = [&](double seconds) {
            // The wait is measured in recorded sound and not in clock time, since the disk device
            // runs faster than playback. A rest of 0.2 s is 35,280 bytes at 176,400 a second. The
            // bound of 30,000 sleeps ends the wait if the file stops growing.
            const auto until = written() + static_cast<std::uintmax_t>(BYTES_PER_SECOND * seconds);
            for (int wait = 0; written() < until && wait < 30'000; ++wait) {
                std::this_thread::sleep_for(1ms);
            }
        };
        for (const auto& file : std::filesystem::directory_iterator(assetFolder() / "audio")) {
            if (file.path().extension() != ".ogg") {
                continue;
            }
            const std::string sound = file.path().stem();
            const bool music = sound.starts_with("Music");
            audio.load(sound, music ? Audio::Kind::Music : Audio::Kind::Effect);
            await(0.2);
            const auto from = written();
            const Audio::Channel channel = audio.play(sound, 1, 1.0);
            ASSERT_NE(channel, Audio::SILENT) << sound;
            await(music ? 4 : 1.5);
            audio.stop(channel);
            takes.push_back({sound, from, written()});
        }
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string bytes = folder.read("heard.raw");
    // Holds the number of .ogg files in the audio folder, so it changes when a sound is added or
    // removed. It also catches a folder that yields no sounds, where the loop below would check
    // nothing.
    ASSERT_EQ(takes.size(), 20U);
    for (const Take& take : takes) {
        int loudest = 0;
        // Rounds the start down to a whole stereo frame of four bytes, so 1003 becomes 1000 and
        // samples are not read from their middle. The end is held to the bytes that were read.
        for (std::uintmax_t at = take.from & ~3U; at + 2 <= std::min(take.to, bytes.size());
             at += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, bytes.data() + at, 2);
            // Widened to int before abs(), because the lowest sample, -32768, has no positive
            // counterpart in 16 bits.
            loudest = std::max(loudest, std::abs(int{sample}));
        }
        // Full scale is 0 dB. The bounds let through peaks between about 1,036 and 29,205 of
        // 32,768. Pure silence is raised to 1, since log10 of 0 is no finite number, and fails at
        // about -90 dB.
        const double peak = 20 * std::log10(std::max(loudest, 1) / 32768.0);
        EXPECT_GT(peak, HEARD) << take.sound;
        EXPECT_LT(peak, CEILING) << take.sound;
    }
}

TEST(LocalGamesService, AnswersASignInBetweenFrames) {
    MemoryStore store;
    LocalGamesService games(store);
    int successes = 0;
    const Subscription listener = games.signInSucceeded.subscribe([&] { ++successes; });
    games.signIn();
    // Signing in only asks; the answer comes with the next poll, so listeners are not called from
    // inside signIn(). Signing out must not count as another success.
    EXPECT_EQ(successes, 0);
    games.poll();
    EXPECT_TRUE(games.isSignedIn());
    games.signOut();
    games.poll();
    EXPECT_FALSE(games.isSignedIn());
    EXPECT_EQ(successes, 1);
}

TEST(LocalGamesService, ShowsWhatAnEarlierRunEarnedWhileTheGameWaits) {
    MemoryStore store;
    // A number stands where the unlocked achievements belong, so the first run finds the record
    // damaged, puts it aside and still earns new ones.
    store.write("achievements", R"({"unlocked": 7})");
    {
        const Driver earlier({.store = &store, .localGames = true});
        for (const char* key : {"morvane2_1", "morvane2_10", "morvane2_1", "morvane2_11"}) {
            AchievementsManager::SubmitAchievement(key);
        }
    }
    EXPECT_TRUE(store.read("achievements.damaged"));

    Driver driver({.store = &store, .localGames = true});
    for (const bool byTap : {true, false}) {
        Utils::platform->games.showAchievements();
        driver.frames(40);
        EXPECT_EQ(driver.game().screenName(), "GameEntryState");
        const auto* count = driver.findVisible("count");
        ASSERT_TRUE(count);
        // Four submissions with three different keys come to two: a repeat adds nothing, and one
        // of the keys is not among the ten.
        EXPECT_EQ(count->parent()->textField("count").text, "2/10");
        EXPECT_TRUE(driver.findVisible("all_perfect.icon"));
        EXPECT_FALSE(driver.findVisible("all_disks.icon"));

        // The list is opened twice so that each way of closing it is tried, and one frame is
        // enough for it to go.
        byTap ? driver.tap({5, 5}) : driver.pressKey(KEY_BACK);
        driver.frames(1);
        EXPECT_FALSE(driver.findVisible("count"));
    }
}

}  // namespace
}  // namespace morvane
