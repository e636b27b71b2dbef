/*
 * Collects map objects as XML text and plays the result in a real game. Each call on a TestMap
 * appends an element to one string; `save` wraps that string in a map document, and `load` writes
 * it to a temporary file and builds a new driver on it. Changes to `map` therefore count only when
 * made before `load` or `play`. The remaining methods act on the running level, so they need one
 * of those calls first.
 */
#include "support/level_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "game/levels/user_data.h"

namespace morvane {
namespace {

constexpr int SETTLING_FRAMES = 30;
constexpr int LONGEST_RESTORE = 300;  // frames

std::string attribute(std::string_view name, auto value) {
    std::ostringstream text;
    text.precision(12);
    text << ' ' << name << "=\"" << value << '"';
    return text.str();
}

// The process id keeps test programs that run side by side off each other's map.
std::filesystem::path mapFile() {
    return std::filesystem::temp_directory_path() /
           ("morvane2-map-" + std::to_string(getpid()) + ".tmx");
}

}  // namespace

TestMap TestMap::room(double width, double height) {
    TestMap map;
    map.solid({0, FLOOR, width, 80});
    map.solid({0, -256, 16, FLOOR + 256});
    map.solid({width - 16, -256, 16, FLOOR + 256});
    map.box("DownRightCorner", {width - 16, height - 16, 16, 16});
    return map;
}

TestMap& TestMap::point(std::string_view symbol, double x, double y, std::string_view name) {
    return add(symbol, name, attribute("x", x) + attribute("y", y) + "><point/></object>");
}

TestMap& TestMap::box(std::string_view symbol, const Rect& area, double degrees,
                      std::string_view name) {
    return add(symbol, name,
               attribute("x", area.x) + attribute("y", area.y) + attribute("width", area.width) +
                   attribute("height", area.height) + attribute("rotation", degrees) + "/>");
}

TestMap& TestMap::start(Vec2 at) {
    spawn = at;
    return *this;
}

// `rest` has to close the element: `point` ends the opening tag and nests a child, `box` closes
// itself.
TestMap& TestMap::add(std::string_view symbol, std::string_view name, const std::string& rest) {
    objects += "<object" + attribute("id", ++count) + attribute("name", name) +
               attribute("type", symbol) + rest + "\n";
    return *this;
}

void TestMap::save(const std::filesystem::path& file) const {
    // The two tiles go into a copy, so a map can be saved again without gaining a second hero. The
    // default spawn (96, 384) puts them at (88, 376) and (72, 384).
    TestMap whole = *this;
    whole.point("HeroTile", spawn.x - 8, spawn.y - 8);
    whole.point("FirstCheckpointTile", spawn.x - 24, spawn.y);
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        << "<map orientation=\"orthogonal\" width=\"80\" height=\"30\""
                        << " tilewidth=\"16\" tileheight=\"16\">\n"
                        << "<properties><property name=\"theme\"" << attribute("value", theme)
                        << "/></properties>\n<objectgroup>\n"
                        << whole.objects << "</objectgroup>\n</map>\n";
}

LevelTest::~LevelTest() {
    std::filesystem::remove(mapFile());
}

void LevelTest::load(int levelNumber) {
    // The old driver ends before the next is built, so two games never run at once.
    driver.reset();
    sounds.clear();
    map.save(mapFile());
    options.level = levelNumber;
    options.map = mapFile();
    driver.emplace(options);
    // The rating prompt would freeze the level.
    Utils::Slot.gameVariables[GameSlot::VARIABLE_RATE_GAME] = 1;
}

void LevelTest::play(int levelNumber) {
    load(levelNumber);
    frames(SETTLING_FRAMES);
}

bool LevelTest::dies(int limit, Keys held) {
    return framesUntil([&] { return hero().dead; }, limit, held) >= 0;
}

void LevelTest::dieAndReturn() {
    killHero(hero());
    ASSERT_GE(framesUntil([&] { return !hero().dead; }, LONGEST_RESTORE), 0);
}

void LevelTest::putHero(Vec2 at) {
    hero().removeStickJoints();
    const Vec2 shift = at - heroAt();
    // One shift for every body of the hero keeps its shape.
    for (Body* body : Utils::m_world->bodies()) {
        if (userData(*body).isHeroBody) {
            body->setPosition(body->position() + shift);
            body->setVelocity({});
            body->wake();
        }
    }
}

void LevelTest::growHero(int size) {
    for (int now = Utils::PlayerLifes; now < size; ++now) {
        hero().increaseSize();
    }
}

int LevelTest::heard(const std::string& sound) {
    for (std::string& name : driver->takeSounds()) {
        sounds.push_back(std::move(name));
    }
    // Other names stay for later calls: from jump, land, jump, asking for jump gives 2 and leaves
    // land.
    return static_cast<int>(std::erase(sounds, sound));
}

}  // namespace morvane
