#include "host/file_store.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "support/full_disk.h"
#include "support/no_handles_left.h"
#include "support/scratch_folder.h"
#include "support/taken_meanwhile.h"
#include "support/unwritten_pipe.h"

namespace morvane {
namespace {

using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

TEST(FileStore, MakesItsFolderAndKeepsTheLastWrite) {
    const ScratchFolder folder;
    FileStore store(folder.path / "a/b");
    EXPECT_EQ(store.read("save"), std::nullopt);
    store.write("save", "a long first text");
    store.write("save", "second");
    EXPECT_EQ(FileStore(folder.path / "a/b").read("save"), "second");
}

TEST(FileStore, AWriteThatFailsHalfWayIsReportedAndLeavesTheOldFile) {
    const ScratchFolder folder;
    FileStore store(folder.path);
    store.write("save", "old");

    CaptureStderr();
    {
        const FullDisk full(1000);
        store.write("save", std::string(2000, 'x'));
    }

    EXPECT_THAT(GetCapturedStderr(), HasSubstr("cannot save"));
    EXPECT_EQ(folder.read("save.json"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

TEST(FileStore, ADraftIsMadeNewAndNeverWrittenThroughWhatIsPlantedAtItsName) {
    namespace fs = std::filesystem;
    const ScratchFolder outside;
    const struct {
        const char* planted;
        std::function<void(const fs::path& draft)> plant;
        const char* outsideAfterwards;
    } cases[] = {
        {"a link to a file",
         [&](const fs::path& draft) {
             fs::create_symlink(outside.write("theirs", "theirs"), draft);
         },
         "theirs"},
        {"a link to nothing",
         [&](const fs::path& draft) { fs::create_symlink(outside.path / "theirs", draft); },
         "nothing"},
        {"a second name of a file",
         [&](const fs::path& draft) {
             fs::create_hard_link(outside.write("theirs", "theirs"), draft);
         },
         "theirs"},
        {"a leftover", [&](const fs::path& draft) { std::ofstream(draft) << "a longer leftover"; },
         "nothing"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.planted);
        const ScratchFolder folder;
        each.plant(folder.path / ("save.json.new" + std::to_string(getpid())));
        FileStore store(folder.path);
        CaptureStderr();
        store.write("save", "mine");
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_EQ(store.read("save"), "mine");
        EXPECT_EQ(std::set<fs::path>(fs::directory_iterator(folder.path), {}),
                  std::set{folder.path / "save.json"});
        const fs::path theirs = outside.path / "theirs";
        EXPECT_EQ(fs::exists(theirs) ? outside.read("theirs") : "nothing", each.outsideAfterwards);
        fs::remove(theirs);
    }
}

TEST(FileStore, ClearsAwayOnlyTheDraftsOfGamesThatAreGone) {
    const ScratchFolder folder;
    const auto abandoned = folder.write("save.json.new2000000000", "half");
    const auto inUse = folder.write("save.json.new" + std::to_string(getppid()), "half");
    const auto noDraft = folder.write("save.json.new2000000000.txt", "mine");
    EXPECT_EQ(FileStore(folder.path).read("save"), std::nullopt);
    EXPECT_FALSE(exists(abandoned));
    EXPECT_TRUE(exists(inUse));
    EXPECT_TRUE(exists(noDraft));
}

TEST(FileStore, WhatIsSetAsideIsNeverOverwritten) {
    const ScratchFolder folder;
    std::filesystem::create_symlink("nowhere", folder.path / "save.json.damaged1");
    FileStore store(folder.path);
    for (const char* text : {"first", "second"}) {
        store.write("save", text);
        CaptureStderr();
        store.setAside("save");
        EXPECT_EQ(std::ranges::count(GetCapturedStderr(), '\n'), 1);
    }
    store.write("save", "fresh");
    EXPECT_EQ(std::filesystem::read_symlink(folder.path / "save.json.damaged1"), "nowhere");
    EXPECT_EQ(folder.read("save.json.damaged2"), "first");
    EXPECT_EQ(folder.read("save.json.damaged3"), "second");
    EXPECT_EQ(store.read("save"), "fresh");
}

TEST(FileStore, SettingAsideNeverReplacesAFileMadeMeanwhile) {
    for (const bool renameCanRefuse : {true, false}) {
        SCOPED_TRACE(renameCanRefuse ? "a rename that can refuse a name that is taken"
                                     : "only a new name can refuse it");
        const ScratchFolder folder;
        folder.write("save.json", "damaged");
        FileStore store(folder.path);
        std::optional<RefusedRenames> onNfs;
        if (!renameCanRefuse) {
            onNfs.emplace(EINVAL);
        }
        const TakenMeanwhile theirs(folder.path / "save.json.damaged1", "theirs");
        CaptureStderr();
        store.setAside("save");
        EXPECT_THAT(GetCapturedStderr(), HasSubstr("kept as save.json.damaged2"));
        EXPECT_TRUE(theirs.came());
        EXPECT_EQ(folder.read("save.json.damaged1"), "theirs");
        EXPECT_EQ(folder.read("save.json.damaged2"), "damaged");
        EXPECT_FALSE(std::filesystem::exists(folder.path / "save.json"));
    }
}

TEST(FileStore, AFileThatCannotBeReadIsLeftAsItWasWhileTheGameRuns) {
    const ScratchFolder folder;
    FileStore store(folder.path);
    const struct {
        const char* name;
        const char* problem;
        bool canHappen;
        std::function<std::optional<std::string>()> read;
    } cases[] = {
        {"handles", "Too many open files", true,
         [&] {
             const NoHandlesLeft noHandles;
             return store.read("handles");
         }},
        // Root is refused no file.
        {"forbidden", "Permission denied", geteuid() != 0,
         [&] {
             std::filesystem::permissions(folder.path / "forbidden.json",
                                          std::filesystem::perms::none);
             return store.read("forbidden");
         }},
    };
    std::set<std::filesystem::path> files;
    for (const auto& each : cases) {
        if (!each.canHappen) {
            continue;
        }
        SCOPED_TRACE(each.name);
        const std::string file = each.name + std::string(".json");
        files.insert(folder.write(file, "progress"));
        CaptureStderr();
        EXPECT_EQ(each.read(), std::nullopt);
        store.write(each.name, "fresh");
        store.write(each.name, "fresher");
        EXPECT_EQ(GetCapturedStderr(), std::string("morvane2: cannot read ") +
                                           (folder.path / file).c_str() + ": " + each.problem +
                                           "; playing from the defaults, and saving nothing over "
                                           "it\n");
        std::filesystem::permissions(folder.path / file, std::filesystem::perms::owner_read);
        EXPECT_EQ(folder.read(file), "progress");
    }
    EXPECT_EQ(std::set<std::filesystem::path>(std::filesystem::directory_iterator(folder.path), {}),
              files);
}

TEST(FileStore, AFileThatCanNeitherBeUsedNorMovedIsLeftAsItWasWhileTheGameRuns) {
    const ScratchFolder folder;
    folder.write("save.json", "damaged");
    FileStore store(folder.path);
    CaptureStderr();
    {
        const RefusedRenames readOnly(EROFS);
        store.setAside("save");
    }
    store.write("save", "fresh");
    store.write("save", "fresher");
    EXPECT_EQ(GetCapturedStderr(), "morvane2: cannot use or move " +
                                       (folder.path / "save.json").string() +
                                       ": it is damaged; Read-only file system; playing from the "
                                       "defaults, and saving nothing over it\n");
    EXPECT_EQ(folder.read("save.json"), "damaged");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

TEST(FileStore, ALinkThatLeadsNowhereIsKeptForWhenItLeadsToTheProgressAgain) {
    const ScratchFolder folder;
    const ScratchFolder drive;
    const std::filesystem::path notMounted = drive.path / "not mounted/save.json";
    std::filesystem::create_symlink(notMounted, folder.path / "save.json");
    FileStore store(folder.path);

    CaptureStderr();
    EXPECT_EQ(store.read("save"), std::nullopt);
    EXPECT_EQ(GetCapturedStderr(), "morvane2: cannot read " + (folder.path / "save.json").string() +
                                       ": a link to " + notMounted.string() +
                                       ", which is not there; playing from the defaults, and " +
                                       "saving nothing over it\n");
    store.write("save", "fresh");
    ASSERT_TRUE(std::filesystem::is_symlink(folder.path / "save.json"));
    EXPECT_EQ(std::filesystem::read_symlink(folder.path / "save.json"), notMounted);
    EXPECT_FALSE(std::filesystem::exists(notMounted));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);

    std::filesystem::create_directory(notMounted.parent_path());
    drive.write("not mounted/save.json", "progress");
    EXPECT_EQ(FileStore(folder.path).read("save"), "progress");
}

TEST(FileStore, WhatIsNoFileOrTooLargeToBeTheGamesIsSetAsideAtOnce) {
    constexpr std::size_t LARGEST = 1024 * 1024;  // bytes
    const ScratchFolder folder;
    const UnwrittenPipe pipe(folder.path / "pipe.json");
    std::filesystem::create_symlink("/dev/zero", folder.path / "zeros.json");
    folder.write("large.json", std::string(LARGEST + 1, ' '));
    FileStore store(folder.path);
    for (const char* name : {"pipe", "zeros", "large"}) {
        SCOPED_TRACE(name);
        CaptureStderr();
        EXPECT_EQ(store.read(name), std::nullopt);
        EXPECT_EQ(std::ranges::count(GetCapturedStderr(), '\n'), 1);
        store.write(name, "fresh");
        EXPECT_EQ(store.read(name), "fresh");
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::symlink_status(folder.path / (name + std::string(".json.damaged1")))));
    }
    EXPECT_EQ(std::filesystem::read_symlink(folder.path / "zeros.json.damaged1"), "/dev/zero");

    const std::string largest(LARGEST, ' ');
    store.write("largest", largest);
    EXPECT_EQ(store.read("largest"), largest);
}

}  // namespace
}  // namespace morvane
