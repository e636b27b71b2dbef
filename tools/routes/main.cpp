// morvane2-route: records a run of a level, and shows that the level is sound. See docs/levels.md.

#include <fstream>
#include <iomanip>
#include <iostream>
#include <numeric>

#include "engine/text/printable.h"
#include "game/entities/hero.h"
#include "game/levels/level.h"
#include "headless/run_report.h"
#include "headless/script.h"
#include "host/command_line.h"
#include "routes/search.h"
#include "routes/snapshot.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Searches for a run of a level, records it and judges the recording. Unless told just to check,
// run has record do the search and write the file; it then reads the file back, so that what is
// judged is what was written. Proving adds rebirth at the checkpoints, another screen and a
// mindless player. Each of these tests starts a Driver of its own, and their verdicts come back as
// booleans that end up in the exit code.
constexpr int HARD_EFFORT = 40;  // tries
constexpr int MINDLESS_FRAMES = 4000;
constexpr int LONGEST_RESTORE = 600;        // frames
constexpr int LONGEST_UNNOTED_ABSENCE = 8;  // frames

struct Options {
    int level = 1;
    fs::path folder = "tests/replays";
    bool fresh = false;
    bool prove = false;
    bool check = false;
    SearchOptions search;

    // For level 3 and ".route" this gives tests/replays/level-3.route, unless another folder is
    // set.
    fs::path file(const char* ending) const {
        return folder / ("level-" + std::to_string(level) + ending);
    }
};

std::ostream& operator<<(std::ostream& out, Vec2 place) {
    return out << '(' << std::lround(place.x) << ", " << std::lround(place.y) << ')';
}

// Counts 30 frames to the second, so 45 frames read "1.5 s". The text has a stream of its own,
// which keeps the fixed format from sticking to std::cout.
std::string seconds(std::ptrdiff_t frames) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(frames) / 30 << " s";
    return text.str();
}

/// Says where the search struggled or failed, and whether it got through.
bool describe(const Route& route, const std::vector<WayPoint>& points) {
    for (std::size_t index = 0; index < route.reached; ++index) {
        if (route.effort[index] > HARD_EFFORT) {
            std::cout << "  Hard to reach: " << points[index].at << ", " << route.effort[index]
                      << " tries.\n";
        }
    }
    // The effort ends with the last way-point reached, so the tries spent on one where the search
    // got stuck are not in this sum.
    std::cout << "  " << std::accumulate(route.effort.begin(), route.effort.end(), 0)
              << " tries for " << route.reached << " way-points.\n";
    if (route.reached < points.size()) {
        std::cout << "  STUCK at " << route.end << " on the way to " << points[route.reached].at
                  << ".\n";
    }
    return route.reached == points.size();
}

void describe(const RunReport& report) {
    std::cout << "  " << seconds(report.playedFrames) << " of play, " << seconds(report.idleFrames)
              << " of it with no key held; on screen in " << std::setprecision(3)
              << report.shareOnScreen * 100 << " %; keys held for " << report.shortestHold
              << " frames at the least.\n  Checkpoints at";
    for (const int frame : report.checkpoints) {
        std::cout << ' ' << seconds(frame);
    }
    std::cout << "; the end at " << seconds(std::ssize(report.frames)) << ".\n";
    const auto isAbsent = [](const RunReport::Frame& frame) {
        return !frame.onScreen && !frame.inCutScene;
    };
    // Each round takes one unbroken absence. When none is left, both iterators are at the end,
    // their difference is 0, and nothing is read through them.
    for (auto from = report.frames.begin(); from != report.frames.end();) {
        from = std::find_if(from, report.frames.end(), isAbsent);
        const auto to = std::find_if_not(from, report.frames.end(), isAbsent);
        if (to - from > LONGEST_UNNOTED_ABSENCE) {
            std::cout << "  Off screen for " << to - from << " frames from " << from->hero << ".\n";
        }
        from = to;
    }
}

/// A run that falls short is written too: it can be looked at, and the next search starts from it.
bool record(Options options) {
    const fs::path recording = options.file(".txt");
    if (!options.fresh && fs::exists(recording)) {
        // The old run is the starting point of the search, not a fixed part of the new one.
        options.search.guide = Script::load(recording).keysByFrame();
    }
    Driver driver({.level = options.level});
    const auto points = readWayPoints(options.file(".route"), driver.level());
    const Route route = findRoute(driver, points, options.search);
    // Opened after the search, so an exception thrown in there leaves the earlier recording as it
    // was.
    std::ofstream out(recording);
    writeScript(out, route.keys);
    // Flushing brings out a failed write while it can still be reported; a file that could not be
    // opened fails here too.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + recording.string());
    }
    return describe(route, points);
}

bool judge(int level, const std::vector<Keys>& keys) {
    Driver driver({.level = level});
    const RunReport report = playRun(driver, keys);
    describe(report);
    const auto faults = report.faults(driver.level().LEVEL_TYPE == Level::SEWER);
    for (const std::string& fault : faults) {
        std::cout << "  FAULT: " << fault << '\n';
    }
    return faults.empty();
}

/// Where the recording touches a checkpoint, and how many way-points it has passed by then.
struct Milestone {
    WayPoint checkpoint;
    int frame = 0;
    // Also the index of the first way-point still ahead, which is how provesRebirth uses it.
    std::size_t passed = 0;
};

std::vector<Milestone> milestonesOf(const Options& options, const std::vector<Keys>& keys) {
    Driver driver({.level = options.level});
    const auto points = readWayPoints(options.file(".route"), driver.level());
    std::vector<Milestone> milestones;
    std::size_t passed = 0;
    for (const Keys held : keys) {
        driver.frames(1, held);
        // The last way-point is left uncounted, because it becomes the checkpoint of the closing
        // milestone. Counted here as well, it would be in provesRebirth's list twice.
        while (passed + 1 < points.size() && points[passed].isReached(driver.level())) {
            ++passed;
        }
        const WayPoint current = currentCheckpointOf(driver.level());
        // The first frame always makes a milestone. After that, one is added whenever the current
        // checkpoint is a different one.
        if (milestones.empty() || milestones.back().checkpoint.subject != current.subject) {
            milestones.push_back({current, driver.frameCount(), passed});
        }
    }
    // The end closes the list, so checkpoints A and B give A, B, end, and prove plays from A to B
    // and from B to the end.
    milestones.push_back({points.back(), driver.frameCount(), passed});
    return milestones;
}

/// Dies at one checkpoint and goes on to the next. Done for each, this shows that the level can be
/// finished from all of them.
bool provesRebirth(const Options& options, const std::vector<Keys>& keys, const Milestone& from,
                   const Milestone& to) {
    Driver driver({.level = options.level});
    const auto all = readWayPoints(options.file(".route"), driver.level());
    // With 3 way-points passed at the first milestone and 7 at the second, these are numbers 3 to
    // 6, followed by the second checkpoint itself.
    std::vector<WayPoint> points(all.begin() + static_cast<std::ptrdiff_t>(from.passed),
                                 all.begin() + static_cast<std::ptrdiff_t>(to.passed));
    points.push_back(to.checkpoint);
    playRun(driver, {keys.begin(), keys.begin() + from.frame});
    Hero& hero = driver.hero();
    // A cut scene gets time to finish before the death is set off.
    driver.framesUntil([&] { return !isInCutScene(hero); }, LONGEST_RESTORE);
    hero.animationManager.performAction(AnimationManager::GameOverAction);
    // The search has to begin with a living hero, since it gives up any try in which the hero is
    // dead.
    driver.framesUntil([&] { return !hero.dead; }, LONGEST_RESTORE);
    const Route route = findRoute(driver, points, options.search);
    std::cout << "  Reborn at " << from.checkpoint.at << ":\n";
    return describe(route, points);
}

bool provesOtherScreen(Options options, const std::vector<Keys>& keys) {
    Driver driver({.width = 640, .height = 400, .level = options.level, .seed = 2});
    const auto points = readWayPoints(options.file(".route"), driver.level());
    // The recording may fail under these conditions, so it serves as a guide that the search can
    // depart from. The options are a copy, and the caller's guide stays as it was.
    options.search.guide = keys;
    std::cout << "  At 640x400 with another seed:\n";
    return describe(findRoute(driver, points, options.search), points);
}

bool provesNeedForThought(int level) {
    for (const int period : {8, 16, 28, 44}) {
        Driver driver({.level = level});
        for (int frame = 0; frame < MINDLESS_FRAMES; frame += period) {
            // Jump is let go for the last 4 frames of each period so that it can be pressed
            // afresh: a period of 8 holds it for 4 frames, one of 44 for 40.
            driver.frames(period - 4, Key::Right | Key::Jump);
            driver.frames(4, Key::Right);
            if (driver.level().LEVEL_ALREADY_WON) {
                std::cout << "  FAULT: Holding right and jumping wins.\n";
                return false;
            }
        }
    }
    return true;
}

bool prove(const Options& options, const std::vector<Keys>& keys) {
    const auto milestones = milestonesOf(options, keys);
    bool sound = provesNeedForThought(options.level);
    for (std::size_t index = 0; index + 1 < milestones.size(); ++index) {
        // With &= the remaining checkpoints are still played after a failure, and each gets its
        // report.
        sound &= provesRebirth(options, keys, milestones[index], milestones[index + 1]);
    }
    // The call stands on the left so that it runs even when the level has already been found
    // wanting.
    return provesOtherScreen(options, keys) && sound;
}

bool run(const Options& options) {
    std::cout << "Level " << options.level << '\n';
    // A search that got stuck ends the run here, unjudged, though its recording has been written.
    if (!options.check && !record(options)) {
        return false;
    }
    const auto keys = Script::load(options.file(".txt")).keysByFrame();
    bool sound = judge(options.level, keys);
    if (options.prove) {
        sound &= prove(options, keys);
    }
    std::cout << (sound ? "  Sound.\n" : "  NOT SOUND.\n");
    return sound;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) try {
    morvane::prepareToUndo();
    morvane::Options options;
    CLI::App app("Finds a run of a level along its way-points and records it.");
    app.add_option("level", options.level, "The level's number")->required();
    app.add_option("--folder", options.folder, "Holds level-N.route, and gets level-N.txt");
    app.add_flag("--fresh", options.fresh, "Keep nothing of the present recording");
    app.add_flag("--prove", options.prove, "Also play from each checkpoint and on another screen");
    app.add_flag("--check", options.check, "Judge the present recording, and write nothing");
    // Once this many tries have gone into one way-point, the search gives up and returns its best
    // run so far.
    app.add_option("--patience", options.search.patience, "Tries for one way-point");
    app.add_option("--luck", options.search.seed, "Seeds the search, not the game");
    if (const auto status = morvane::parseCommandLine(app, argc, argv)) {
        return *status;
    }
    return morvane::run(options) ? 0 : 1;
} catch (const std::exception& error) {
    morvane::sayOnStandardError(error.what());
    return 2;
}
