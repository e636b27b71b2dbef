// Two games on one data folder: the one that cannot save says so, and no win is lost in silence.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "game/game_utils/save_manager.h"
#include "headless/run_report.h"
#include "host/file_store.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr int FRAMES_AFTER_WIN = 150;  // in which the level screen saves

/// Where each game runs.
enum class Processes { Ordinary, EachPidOne };

/// Whether the game came to its end as it should.
bool endedWell(pid_t game) {
    int status = 0;
    return waitpid(game, &status, 0) == game && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Runs `game` in a process of its own, with its standard error in `said`. The process ends with
/// 0 if `game` gives true; it never returns to the test program.
pid_t startGame(Processes processes, const fs::path& said, const std::function<bool()>& game) {
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    dup2(open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDERR_FILENO);
    if (processes == Processes::EachPidOne) {
        if (unshare(CLONE_NEWPID) != 0) {
            std::fprintf(stderr, "cannot make a pid namespace: %s\n", std::strerror(errno));
            _exit(1);
        }
        const pid_t first = fork();
        if (first < 0) {
            std::fprintf(stderr, "cannot start a process there: %s\n", std::strerror(errno));
            _exit(1);
        }
        if (first > 0) {
            // Only waits, and holds no end of a pipe open for the game.
            close_range(STDERR_FILENO + 1, ~0U, 0);
            _exit(endedWell(first) ? 0 : 1);
        }
        if (getpid() != 1) {
            std::fprintf(stderr, "the game is pid %d of its namespace, not 1\n", getpid());
            _exit(1);
        }
    }
    // What escapes would run the rest of the test program in this process.
    try {
        _exit(game() ? 0 : 1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    _exit(1);
}

bool playsToItsWin(Driver& driver, int level) {
    const bool won = playRun(driver, recordingOf(level)).won;
    driver.frames(FRAMES_AFTER_WIN);
    if (!won) {
        std::fprintf(stderr, "the recording of level %d does not win it\n", level);
    }
    return won;
}

int timesSaid(const std::string& said, const std::string& line) {
    std::istringstream lines(said);
    int times = 0;
    for (std::string each; std::getline(lines, each);) {
        times += each == line;
    }
    return times;
}

/// A starts and reads the store; B starts, wins level 2 and ends; only then does A win level 1
/// and end, and save what it read at its start.
void expectTwoGamesToLoseNoWinInSilence(Processes processes) {
    const ScratchFolder data;
    const ScratchFolder records;
    struct Game {
        const char* name;  // also of the file of what it says
        int level;
        bool endedWell = false;
        std::string said;
    } games[] = {{"A", 1}, {"B", 2}};
    Game& a = games[0];
    Game& b = games[1];

    int aHasRead[2];
    int aGoesOn[2];
    ASSERT_EQ(pipe(aHasRead), 0);
    ASSERT_EQ(pipe(aGoesOn), 0);
    const pid_t aGame = startGame(processes, records.path / a.name, [&] {
        close(aHasRead[0]);
        close(aGoesOn[1]);
        FileStore store(data.path);
        Driver driver({.level = a.level, .store = &store});
        char byte = 1;
        // Goes on when the test closes its end.
        if (write(aHasRead[1], &byte, 1) != 1 || read(aGoesOn[0], &byte, 1) != 0) {
            return false;
        }
        return playsToItsWin(driver, a.level);
    });
    close(aHasRead[1]);
    close(aGoesOn[0]);
    char hasRead = 0;
    if (read(aHasRead[0], &hasRead, 1) == 1) {
        b.endedWell = endedWell(startGame(processes, records.path / b.name, [&] {
            FileStore store(data.path);
            Driver driver({.level = b.level, .store = &store});
            return playsToItsWin(driver, b.level);
        }));
    }
    close(aHasRead[0]);
    close(aGoesOn[1]);
    a.endedWell = endedWell(aGame);
    for (Game& game : games) {
        game.said = records.read(game.name);
        EXPECT_TRUE(game.endedWell) << game.name << " did not play out: " << game.said;
    }

    const std::string inUse = std::string(program_invocation_short_name) + ": " +
                              data.path.string() +
                              " is in use by another game: playing from its progress, and "
                              "saving nothing";
    const std::string saved = data.read(std::string(SaveManager::STORE_NAME) + ".json");
    ASSERT_TRUE(nlohmann::json::accept(saved)) << "the store is not whole: " << saved;
    const nlohmann::json unlocked = nlohmann::json::parse(saved)["slot"][0]["levelUnlocked"];
    bool someWinIsSaved = false;
    for (const Game& game : games) {
        SCOPED_TRACE(game.name);
        // A win unlocks the next level.
        const bool winIsSaved = unlocked.at(game.level).get<bool>();
        someWinIsSaved = someWinIsSaved || winIsSaved;
        const int timesItSaidSo = timesSaid(game.said, inUse);
        EXPECT_LE(timesItSaidSo, 1) << game.said;
        EXPECT_TRUE(winIsSaved || timesItSaidSo == 1)
            << "its win of level " << game.level << " is lost, and it said nothing of it; "
            << "it said \"" << game.said << '"';
    }
    EXPECT_TRUE(someWinIsSaved) << "neither game's win is saved";
}

/// Why a process cannot have a pid namespace of its own here, if it cannot.
std::optional<std::string> whyNoPidNamespace() {
    const pid_t probe = fork();
    if (probe == 0) {
        _exit(unshare(CLONE_NEWPID) == 0 ? 0 : errno);
    }
    int status = 0;
    if (probe < 0 || waitpid(probe, &status, 0) != probe || !WIFEXITED(status)) {
        return "cannot try to make a pid namespace";
    }
    if (WEXITSTATUS(status) == 0) {
        return std::nullopt;
    }
    return std::string("cannot make a pid namespace: ") + std::strerror(WEXITSTATUS(status));
}

TEST(TwoGames, OnOneFolderLoseNoProgressInSilence) {
    expectTwoGamesToLoseNoWinInSilence(Processes::Ordinary);
}

// Each is pid 1 of a pid namespace of its own.
TEST(TwoGames, OfTheSamePidOnOneFolderLoseNoProgressInSilence) {
    if (const auto why = whyNoPidNamespace()) {
        GTEST_SKIP() << *why;
    }
    expectTwoGamesToLoseNoWinInSilence(Processes::EachPidOne);
}

}  // namespace
}  // namespace morvane
