// Small maps, written on the spot and played through the real game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game/entities/hero.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"
#include "headless/driver.h"
#include "support/find_markers.h"

namespace morvane {

class TestMap {
public:
    static constexpr double FLOOR = 400;  // the y of a room's floor
    static constexpr double START_X = 96;

    /// A floor between two walls, open at the top, with the hero standing at the first checkpoint.
    static TestMap room(double width = 1280, double height = 480);

    /// The symbol's registration point at (x, y), at its natural size.
    TestMap& point(std::string_view symbol, double x, double y, std::string_view name = "");
    /// The symbol stretched over `area`, then turned clockwise about the top-left corner.
    TestMap& box(std::string_view symbol, const Rect& area, double degrees = 0,
                 std::string_view name = "");
    TestMap& solid(const Rect& area) { return box("CollisionBox", area); }
    /// Moves the hero's centre there, and the first checkpoint with it, as if a floor lay 16 below.
    TestMap& start(Vec2 at);

    void save(const std::filesystem::path& file) const;

    std::string theme = "works";

private:
    TestMap& add(std::string_view symbol, std::string_view name, const std::string& rest);

    std::string objects;
    int count = 0;
    Vec2 spawn{START_X, FLOOR - 16};
};

/// Add to `map`, call `play`, then run frames.
class LevelTest : public ::testing::Test {
protected:
    static constexpr double FLOOR = TestMap::FLOOR;
    /// Has the tongue, and no rules of its own.
    static constexpr int PLAIN_LEVEL = 18;

    ~LevelTest() override;

    /// Starts a fresh game in `map` under that level's rules, and runs no frame. The game counts
    /// as rated.
    void load(int levelNumber = PLAIN_LEVEL);
    /// The same, then waits until input counts and the hero has settled.
    void play(int levelNumber = PLAIN_LEVEL);

    void frames(int count, Keys held = Key::None) { driver->frames(count, held); }
    /// The frames that it took, or -1.
    int framesUntil(const std::function<bool()>& done, int limit, Keys held = Key::None) {
        return driver->framesUntil(done, limit, held);
    }
    /// Whether the hero dies within that many frames. Stops at its death.
    bool dies(int limit, Keys held = Key::None);
    /// Kills the hero and runs until it is back.
    void dieAndReturn();
    /// Carries the hero's centre there, at rest.
    void putHero(Vec2 at);
    /// Grows the hero to a size from 2 to 4. It needs room and a few frames to swell.
    void growHero(int size);

    /// How often that effect has started since the last call for it, or since `load`.
    int heard(const std::string& sound);
    /// The world layer's clips of that symbol.
    static std::vector<Clip*> sprites(std::string_view symbol) {
        return findMarkers(*Utils::world, symbol);
    }

    Level& level() { return driver->level(); }
    Hero& hero() { return driver->hero(); }
    Vec2 heroAt() { return hero().getMidPosition(); }
    template <class Kind>
    std::vector<Kind*> hazards() {
        return level().collisionsManager->all<Kind>();
    }

    TestMap map = TestMap::room();
    /// `load` fills in the level and the map.
    DriverOptions options;
    std::optional<Driver> driver;

private:
    std::vector<std::string> sounds;
};

}  // namespace morvane
