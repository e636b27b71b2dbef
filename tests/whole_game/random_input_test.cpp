// Seeded random keys, touches, pauses and trips to the background, on every level and screen.
// MORVANE2_RANDOM_ROUNDS=N makes each test N times as long.

#include <cstdlib>
#include <random>

#include "engine/physics/physics_world.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "game/utils.h"
#include "support/every_level.h"

namespace morvane {
namespace {

constexpr int FRAMES_PER_ROUND = 900;
// Drawing only some frames saves time: 900 frames give 18 pictures, at frames 0, 50 and so on to
// 850.
constexpr int FRAMES_PER_PICTURE = 50;
// With so few fingers, random begins, moves and ends often meet on the same one.
constexpr int FINGERS = 3;

// Text that is not a number counts as 0, which means no rounds at all.
int rounds() {
    const char* wanted = std::getenv("MORVANE2_RANDOM_ROUNDS");
    return wanted ? std::atoi(wanted) : 1;
}

// The remainder by 4 picks the device and the lowest bit the achievements screen: seed 5 gives the
// phone with local games.
DriverOptions optionsFor(unsigned seed) {
    const DriverOptions devices[] = {{},
                                     {.width = 2016, .height = 931, .device = DeviceKind::Phone},
                                     {.width = 1024, .height = 768, .device = DeviceKind::Tablet},
                                     {.width = 640, .height = 400}};
    DriverOptions options = devices[seed % std::size(devices)];
    options.seed = seed;
    // Half the time with the desktop's own achievements screen.
    options.localGames = seed % 2 == 1;
    return options;
}

// Holds keys from frame to frame and now and then does something else, checking the level after
// each step. The same seed and driver state give the same choices, so a failure can be repeated
// from its seed. The driver is only referred to and must outlive the player.
class RestlessPlayer {
public:
    RestlessPlayer(Driver& driver, unsigned seed) : driver(driver), dice(seed) {}

    // Gives 0 to sides - 1. sides must be above zero, as it is a divisor.
    int roll(int sides) { return static_cast<int>(dice() % sides); }

    /// `fidgeting` is how often, in a hundred frames, it does something other than press keys.
    void play(int frames, int fidgeting) {
        for (int frame = 0; frame < frames && !driver.quitRequested; ++frame) {
            // Exclusive or flips a key instead of setting it, so a key stays as it is for a while:
            // about 8 frames on average for jump.
            keys ^= roll(8) == 0 ? Key::Jump : Key::None;
            keys ^= roll(30) == 0 ? Key::Fire : Key::None;
            // Down is let go with a chance of 1 in 15 but pressed with 1 in 90, so it is held for
            // about 15 of every 105 frames, a seventh of the time.
            keys ^= roll(keys & Key::Down ? 15 : 90) == 0 ? Key::Down : Key::None;
            // Flips bit 0 or bit 1 of the keys, one of them at a time.
            keys ^= roll(25) == 0 ? 1U << roll(2) : Key::None;
            if (roll(100) < fidgeting) {
                fidget();
            }
            driver.frames(1, keys);
            if (frame % FRAMES_PER_PICTURE == 0) {
                driver.render();
            }
            ASSERT_NO_FATAL_FAILURE(checkLevel());
        }
    }

private:
    void fidget() {
        Stage& stage = driver.stage();
        const Vec2 anywhere{static_cast<double>(roll(stage.stageWidth)),
                            static_cast<double>(roll(stage.stageHeight))};
        // Out of ten, two begin a touch, two move one and three end one, so that fingers do not
        // pile up. The finger is picked blindly, so moves and ends also come for fingers that are
        // not down.
        const int choice = roll(10);
        if (choice < 2) {
            stage.touchBegin(roll(FINGERS), anywhere);
        } else if (choice < 4) {
            stage.touchMove(roll(FINGERS), anywhere);
        } else if (choice < 7) {
            stage.touchEnd(roll(FINGERS), anywhere);
        } else if (choice == 7) {
            tapAButton();
        } else if (choice == 8) {
            // Long enough for a panel to come to rest.
            driver.pressKey(KEY_BACK);
            driver.frames(roll(20), keys);
            driver.pressKey(KEY_BACK);
        } else {
            stage.deactivate.emit();
            // May be 0 frames, so that the game returns from the background without a frame in
            // between.
            driver.frames(roll(3), keys);
            stage.activate.emit();
        }
    }

    // An invisible clip is skipped with all below it, and a button is not searched further. The
    // places are in stage coordinates, as tap() is given them.
    void collectButtons(const Clip& clip, std::vector<Vec2>& places) {
        for (const DisplayPtr& child : clip.children()) {
            const auto* inner = dynamic_cast<const Clip*>(child.get());
            if (child->visible && child->isButton()) {
                places.push_back(child->boundsIn(driver.stage()).center());
            } else if (child->visible && inner) {
                collectButtons(*inner, places);
            }
        }
    }

    void tapAButton() {
        std::vector<Vec2> places;
        collectButtons(driver.stage(), places);
        if (!places.empty()) {
            driver.tap(places[dice() % places.size()]);
        }
    }

    void checkLevel() {
        const Level* level = driver.currentLevel();
        if (!level) {
            return;
        }
        for (const Body* body : Utils::m_world->bodies()) {
            // One sum is enough, since an infinity or a NaN in either part leaves the total not
            // finite.
            ASSERT_TRUE(std::isfinite(body->position().length() + body->angle()))
                << "frame " << driver.frameCount();
        }
        // The bounds below hold only for a living hero in a level still being played.
        if (level->hero->dead || level->LEVEL_ALREADY_WON) {
            return;
        }
        const double sky = Utils::CurrentLevel == 1                   ? 256
                           : Utils::CurrentLevel == Utils::LAST_LEVEL ? 64
                                                                      : 0;
        const Vec2 at = level->hero->getMidPosition();
        // The extra parentheses keep the macro from taking the commas within the braces as
        // separators of its arguments.
        ASSERT_TRUE(
            (Rect{0, -sky, static_cast<double>(level->LEVEL_WIDTH), level->LEVEL_HEIGHT + sky}
                 .contains(at)))
            << "level " << Utils::CurrentLevel << ", frame " << driver.frameCount() << ", at "
            << at.x << ", " << at.y;
    }

    Driver& driver;
    std::mt19937 dice;
    Keys keys = Key::None;
};

// Random keys never get far, so the recording first carries the slime to somewhere on its way.
TEST_P(EveryLevel, SurvivesRandomInput) {
    const std::vector<Keys> recording = recordingOf(GetParam());
    for (int round = 0; round < rounds(); ++round) {
        // Level 5 in round 2 gets 5 + 2002 = 2007. The step is larger than the level numbers, so
        // no two rounds share a seed.
        const unsigned seed = GetParam() + 1001 * round;
        SCOPED_TRACE(seed);
        DriverOptions options = optionsFor(seed);
        options.level = GetParam();
        // Replaces the seed set by optionsFor, so the game itself starts alike each time while the
        // device and the player vary.
        options.seed = 1;
        Driver driver(options);
        RestlessPlayer player(driver, seed);
        // Plays from none to all but one of the recorded frames. The recording must not be empty,
        // as its size is the divisor in roll().
        playRun(driver, {recording.begin(),
                         recording.begin() + player.roll(static_cast<int>(recording.size()))});
        ASSERT_NO_FATAL_FAILURE(player.play(FRAMES_PER_ROUND, 2));
    }
}

TEST(EveryScreen, SurvivesRandomInput) {
    unsigned seed = 0;
    for (int round = 0; round < rounds(); ++round) {
        for (const Screen screen :
             {Screen::Logo, Screen::CrossPromotion, Screen::Intro, Screen::Splash, Screen::Settings,
              Screen::LevelSelection, Screen::Level, Screen::Ending, Screen::Halloween}) {
            // The seed runs on across rounds: the first screen has seed 1 in round 0 and seed 10
            // in round 1, there with the options for 11.
            SCOPED_TRACE(++seed);
            Driver driver(optionsFor(seed + round));
            driver.game().cutTo(screen);
            ASSERT_NO_FATAL_FAILURE(RestlessPlayer(driver, seed).play(FRAMES_PER_ROUND, 40));
        }
    }
}

}  // namespace
}  // namespace morvane
