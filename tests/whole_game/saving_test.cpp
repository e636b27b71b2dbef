// Progress outlasts a kill at any moment, and play goes on where nothing can be saved.

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "game/game_utils/save_manager.h"
#include "game/utils.h"
#include "headless/run_report.h"
#include "host/file_store.h"
#include "support/full_disk.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

// Gives a reference into the loaded slot, so the same call serves to raise the counter and to look
// at it again after a load.
int& progress() {
    return Utils::Slot.gameVariables[GameSlot::VARIABLE_ENEMIES_EATEN];
}

TEST(Saving, TwoHundredKillsLoseNoEarlierProgress) {
    const ScratchFolder folder;
    FileStore store(folder.path);
    const Driver driver({.store = &store});
    for (int kills = 0; kills < 200; ++kills) {
        int hasSaved[2];
        ASSERT_EQ(pipe(hasSaved), 0);
        // The saver counts in its own copy of memory after the fork, so this process sees its
        // progress only through the files.
        const int before = progress();
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        // In the parent saver is above 0 and the loop is skipped; the child never leaves it and
        // ends only by the signal.
        while (saver == 0) {
            ++progress();
            SaveManager::SaveSlot();
            close(hasSaved[1]);
            // Later passes then close -1, which merely fails. Closing the old number again could
            // hit a descriptor that a save has since been given.
            hasSaved[1] = -1;
        }
        // While the parent held a write end itself, the read below would never see the end of the
        // pipe.
        close(hasSaved[1]);
        char nothing = 0;
        // Nothing is ever written, so 0 means that the child closed its end, which it does after
        // its first save. From here on at least before + 1 has been saved.
        EXPECT_EQ(read(hasSaved[0], &nothing, 1), 0);
        close(hasSaved[0]);
        // The wait grows from 0 to 199 * 13 = 2587 microseconds.
        usleep(kills * 13);  // somewhere else in a save each time
        kill(saver, SIGKILL);
        // Waits until the child is gone, so that no save is under way when the files are read.
        waitpid(saver, nullptr, 0);

        SaveManager::Init();
        SaveManager::LoadSlot();
        // Strictly greater, because the first save was complete before the kill; equal would mean
        // that it was lost.
        ASSERT_GT(progress(), before);
    }
}

TEST(Saving, AFolderThatCannotBeWrittenDoesNotStopPlay) {
    const ScratchFolder folder;
    // Permissions would not stop the superuser; a file in the folder's place stops anyone.
    FileStore store(folder.write("data", "") / "morvane2");
    testing::internal::CaptureStderr();
    Driver driver({.level = 1, .store = &store});
    playRun(driver, recordingOf(1));
    // Gives the game time after the win to try its save and move on to level 2.
    driver.frames(150);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("cannot save"));
    EXPECT_EQ(Utils::CurrentLevel, 2);
    EXPECT_EQ(driver.game().screenName(), "LevelState");
}

TEST(Saving, FilesThatCannotBeReadAreSpokenOfOnceAndKeptThroughAWin) {
    const ScratchFolder folder;
    const ScratchFolder drive;
    // Its folder is there, so that a save through a link would make the file.
    const std::filesystem::path notMounted = drive.path / "not mounted";
    std::filesystem::create_directory(notMounted);
    const std::string documents[] = {SaveManager::STORE_NAME, "achievements"};
    for (const std::string& document : documents) {
        // The links dangle: the entry exists in the folder, yet opening it for reading fails.
        std::filesystem::create_symlink(notMounted / (document + ".json"),
                                        folder.path / (document + ".json"));
    }
    FileStore store(folder.path);
    testing::internal::CaptureStderr();
    Driver driver({.level = 1, .store = &store, .localGames = true});
    playRun(driver, recordingOf(1));
    driver.frames(150);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(Utils::CurrentLevel, 2);
    // One line for each of the two documents, although the game both reads at its start and saves
    // after the win.
    EXPECT_EQ(std::ranges::count(said, '\n'), 2) << said;
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        EXPECT_THAT(said, testing::HasSubstr("cannot read " +
                                             (folder.path / (document + ".json")).string()));
        // A save that renamed a new file into place would have replaced the link.
        EXPECT_TRUE(std::filesystem::is_symlink(folder.path / (document + ".json")));
    }
    EXPECT_TRUE(std::filesystem::is_empty(notMounted));
}

TEST(Saving, AFullDiskDoesNotStopPlayNorCostTheLastSave) {
    const ScratchFolder folder;
    FileStore store(folder.path);
    Driver driver({.level = 1, .store = &store});
    SaveManager::SaveSlot();
    const std::string file = std::string(SaveManager::STORE_NAME) + ".json";
    const std::string lastSave = folder.read(file);
    ASSERT_FALSE(lastSave.empty());
    testing::internal::CaptureStderr();
    {
        // With a last save of 1000 bytes the limit is 500. It lasts to the end of this block, so
        // the save at the end of the test has room again.
        const FullDisk full(lastSave.size() / 2);
        playRun(driver, recordingOf(1));
        driver.frames(150);
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("cannot save"));
    EXPECT_EQ(Utils::CurrentLevel, 2);
    EXPECT_EQ(driver.game().screenName(), "LevelState");
    EXPECT_TRUE(folder.read(file) == lastSave) << "the last save is as it was";
    // Beside the lock that the store holds on the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 2)
        << "no draft is left behind";
    SaveManager::SaveSlot();
    EXPECT_FALSE(folder.read(file) == lastSave) << "the progress is saved once there is room";
}

}  // namespace
}  // namespace morvane
