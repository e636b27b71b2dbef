/*
 * Turns route text into way-points tied to a level's own objects, and tells when the running game
 * has met one. Reading takes the file line by line, binds each disk or gate to the nearest
 * matching object and appends the exit last. What is bound is kept as a number in the way-point, a
 * bit or a slot, which the later check looks up in the live level. So a slot must still stand for
 * the same hazard then as at reading time.
 */
#include "routes/way_points.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "game/entities/hero.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/collisions/level_collision.h"
#include "game/levels/level.h"
#include "game/levels/script_manager.h"
#include "game/levels/world_layer.h"
#include "game/utils.h"

namespace morvane {
namespace {

// A record of type 0 has bit 2, type 1 bit 1 and type 2 bit 4, to be tested against
// `Utils::PlayerItems`. Types must lie in 0 to 2.
constexpr int DISK_BITS[] = {2, 1, 4};  // by the type of the disk's record
constexpr Vec2 EXIT_MIDDLE{24, 8};      // px from the exit's point
constexpr double ABOVE_THE_TOP = -64;   // px

/// Moves a way-point onto the nearest candidate, and makes that its subject.
void snap(WayPoint& point, const std::vector<std::pair<Vec2, int>>& candidates) {
    // `point.at` must already hold the position from the file. Of equally near candidates the
    // first wins.
    const auto nearest = std::ranges::min_element(
        candidates, {}, [&](const auto& candidate) { return distance(candidate.first, point.at); });
    if (nearest == candidates.end()) {
        throw std::runtime_error("the map has no such thing");
    }
    point.subject = nearest->second;
    // Only a disk's point moves. A gate keeps the place written in the file, and just remembers
    // the slot of its button.
    if (point.kind == WayPoint::Kind::Disk) {
        point.at = nearest->first;
    }
}

std::vector<std::pair<Vec2, int>> disksOf(const Level& level) {
    std::vector<std::pair<Vec2, int>> disks;
    for (const auto& record : level.scriptManager->levelItems) {
        if (record) {
            disks.emplace_back(record->position(), DISK_BITS[record->type]);
        }
    }
    return disks;
}

std::vector<std::pair<Vec2, int>> buttonsOf(const Level& level) {
    std::vector<std::pair<Vec2, int>> buttons;
    int slot = 0;
    for (const auto& hazard : level.collisionsManager->levelCollisions) {
        if (hazard && hazard->isTongueCollision()) {
            buttons.emplace_back(Vec2{hazard->xPos, hazard->yPos}, slot);
        }
        // Empty entries and other hazards count too, so that the slot is an index into
        // `levelCollisions`.
        ++slot;
    }
    return buttons;
}

// Reads x and y first, because the words `disk` and `gate` look for the object nearest to them.
// The other words may follow in any order.
WayPoint parse(const std::string& line, const Level& level) {
    std::istringstream words(line);
    WayPoint point;
    words >> point.at.x >> point.at.y;
    for (std::string word; words && !(words >> std::ws).eof() && words >> word;) {
        if (word == "radius") {
            words >> point.radius;
        } else if (word == "size") {
            words >> point.size;
        } else if (word == "landed") {
            point.landed = true;
        } else if (word == "disk") {
            point.kind = WayPoint::Kind::Disk;
            snap(point, disksOf(level));
        } else if (word == "gate") {
            point.kind = WayPoint::Kind::Gate;
            snap(point, buttonsOf(level));
        } else {
            throw std::runtime_error("unknown word " + word);
        }
        if (words.fail()) {
            throw std::runtime_error(word + " needs a number");
        }
        // When the last word or number ends the text, as in "10 20 landed", there is nothing more
        // to read, and trying could mark the stream as failed.
        if (words.eof()) {
            return point;
        }
    }
    if (words.fail() && !words.eof()) {
        throw std::runtime_error("a line begins with x and y");
    }
    return point;
}

}  // namespace

// Radius, size and landing matter for a `Place` only; the other kinds return from the switch by
// the level's state alone.
bool WayPoint::isReached(const Level& level) const {
    const Hero& hero = *level.hero;
    const CollisionsManager& hazards = *level.collisionsManager;
    switch (kind) {
        case Kind::Disk:
            return (Utils::PlayerItems & subject) != 0;
        case Kind::Gate:
            // The gate counts as passed once its slot holds something other than a tongue
            // collision, which is why a slot is kept and not the object.
            return !hazards.levelCollisions[subject]->isTongueCollision();
        case Kind::Checkpoint:
            return hazards.currentCheckpoint == hazards.levelCollisions[subject].get();
        case Kind::Exit:
            return level.LEVEL_WON_FLAG;
        case Kind::Place:
            break;
    }
    const bool onGround = hero.currentState == AnimationManager::IsStandingState ||
                          hero.currentState == AnimationManager::IsWalkingState;
    // With a radius of 32, a hero exactly 32 px away has arrived.
    return distance(hero.currentMidPosition, at) <= radius && (onGround || !landed) &&
           (size == 0 || size == Utils::PlayerLifes);
}

std::vector<WayPoint> readWayPoints(const std::filesystem::path& file, const Level& level) {
    std::ifstream text(file);
    if (!text) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::vector<WayPoint> points;
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        // Without a '#', `find` gives `npos` and the whole line stays.
        line = line.substr(0, line.find('#'));
        try {
            if (line.find_first_not_of(' ') != std::string::npos) {
                points.push_back(parse(line, level));
            }
        } catch (const std::runtime_error& error) {
            // Puts the place before the message, as in "file:3: unknown word x". Blank and comment
            // lines are counted too.
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " +
                                     error.what());
        }
    }
    const auto exits = level.markers->find("LevelCompleteSpotSprite");
    const double lastX = points.empty() ? 0 : points.back().at.x;
    // The exit is judged by the level's won flag, so its position only gives a direction. Without
    // a marker that is straight up from the last way-point, at y = -64.
    points.push_back({.kind = WayPoint::Kind::Exit,
                      .at = exits.empty() ? Vec2{lastX, ABOVE_THE_TOP}
                                          : exits.front()->position() + EXIT_MIDDLE});
    return points;
}

WayPoint currentCheckpointOf(const Level& level) {
    const CollisionsManager& hazards = *level.collisionsManager;
    // Compares raw pointers through the projection. The checkpoint must be among the hazards,
    // since the slot found becomes the subject.
    const auto slot = std::ranges::find(hazards.levelCollisions, hazards.currentCheckpoint,
                                        &std::shared_ptr<LevelCollision>::get);
    return {.kind = WayPoint::Kind::Checkpoint,
            .at = hazards.restorePoint(),
            .subject = static_cast<int>(slot - hazards.levelCollisions.begin())};
}

}  // namespace morvane
