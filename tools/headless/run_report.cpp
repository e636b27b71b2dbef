/*
 * Replays a recorded list of keys, one entry a frame, and judges whether the run is good proof
 * that its level can be won. The recordings are scripts, turned into keys by `Script`. `playRun`
 * feeds them to a driver already in a level and gathers figures, and `faults` then holds these
 * against the limits below without needing the driver.
 */
#include "headless/run_report.h"

#include <algorithm>
#include <numeric>

#include "game/entities/hero.h"
#include "game/levels/collisions/collisions_manager.h"
#include "game/levels/level.h"
#include "game/utils.h"
#include "headless/script.h"

namespace morvane {
namespace {

constexpr double SCREEN_MARGIN = 16;  // px
constexpr double LEAST_ON_SCREEN = 0.97;
constexpr int ALL_DISKS = 7;
constexpr int FEWEST_CHECKPOINTS = 3;

// In frames.
constexpr int SHORTEST_HOLD = 4;
// At about 30 frames a second these are 40 seconds, or 1200 frames, and 30 seconds, or 900 frames.
constexpr int SHORTEST_RUN = 40 * 30;
constexpr int SHORTEST_SEWER_RUN = 30 * 30;

// Splits the list into stretches of equal keys and returns the shortest, counting those with no
// key. Right for 3 frames, nothing for 2 and right for 1 gives 1. An empty list gives 0, the
// starting value.
int shortestHoldIn(const std::vector<Keys>& keys) {
    auto shortest = std::ssize(keys);
    for (auto from = keys.begin(); from != keys.end();) {
        const auto to = std::find_if(from, keys.end(), [&](Keys held) { return held != *from; });
        shortest = std::min(shortest, to - from);
        from = to;
    }
    return static_cast<int>(shortest);
}

}  // namespace

std::vector<int> allLevels() {
    std::vector<int> levels(Utils::LAST_LEVEL);
    std::iota(levels.begin(), levels.end(), 1);
    levels.insert(levels.end(), {100, 101, 102, 103});
    return levels;
}

std::vector<Keys> recordingOf(int level) {
    // The folder is a string literal joined to the next one by the compiler, so the macro must
    // stay a literal.
    return Script::load(MORVANE2_REPLAYS "/level-" + std::to_string(level) + ".txt").keysByFrame();
}

bool isInCutScene(const Hero& hero) {
    return hero.currentState == AnimationManager::IsBlockedState;
}

RunReport playRun(Driver& driver, const std::vector<Keys>& keysByFrame) {
    RunReport report{.shortestHold = shortestHoldIn(keysByFrame)};
    const Level& level = driver.level();
    const LevelCollision* checkpoint = nullptr;
    int framesOnScreen = 0;
    for (const Keys keys : keysByFrame) {
        driver.frames(1, keys);
        const Vec2 hero = level.hero->getMidPosition();
        report.died = level.hero->dead;
        // Leaves before the frame is recorded, so the frame of the death is in none of the
        // figures.
        if (report.died) {
            break;
        }
        // A negative growth draws the camera's edges inwards by the margin. Frames in cut-scenes
        // are recorded but stay out of the shares, as the player has no say in them.
        const auto& frame = report.frames.emplace_back(RunReport::Frame{
            hero, isInCutScene(*level.hero), level.camera.grown(-SCREEN_MARGIN).contains(hero)});
        if (!frame.inCutScene) {
            ++report.playedFrames;
            report.idleFrames += keys == Key::None ? 1 : 0;
            framesOnScreen += frame.onScreen ? 1 : 0;
        }
        // The first checkpoint seen is only remembered, so the one at the start does not count.
        // The frame is already in the list, so its size is the frame's number from 1.
        if (checkpoint && checkpoint != level.collisionsManager->currentCheckpoint) {
            report.checkpoints.push_back(static_cast<int>(report.frames.size()));
        }
        checkpoint = level.collisionsManager->currentCheckpoint;
        report.won = level.LEVEL_WON_FLAG;
        if (report.won) {
            break;
        }
    }
    report.items = Utils::PlayerItems;
    // With no played frames this gives 0 instead of dividing by zero.
    report.shareOnScreen = static_cast<double>(framesOnScreen) / std::max(1, report.playedFrames);
    return report;
}

std::vector<std::string> RunReport::faults(bool sewerLevel) const {
    // Each rule pairs what must hold with the sentence for when it does not. Only frames with a
    // key held count towards the length: 1500 played with 350 idle leave 1150, too few for an
    // ordinary level but enough for a sewer one.
    const std::pair<bool, const char*> rules[] = {
        {won, "The level is not won."},
        {!died, "The slime dies."},
        {items == ALL_DISKS, "A disk is left behind."},
        {shortestHold >= SHORTEST_HOLD, "Some keys are held too briefly for a person."},
        {playedFrames - idleFrames >= (sewerLevel ? SHORTEST_SEWER_RUN : SHORTEST_RUN),
         "The level is too short."},
        {shareOnScreen >= LEAST_ON_SCREEN, "The slime is off the screen too often."},
        {std::ssize(checkpoints) >= FEWEST_CHECKPOINTS, "The run meets too few checkpoints."}};
    std::vector<std::string> found;
    for (const auto& [holds, fault] : rules) {
        if (!holds) {
            found.emplace_back(fault);
        }
    }
    return found;
}

}  // namespace morvane
