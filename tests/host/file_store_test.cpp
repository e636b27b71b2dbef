#include "host/file_store.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "support/full_disk.h"
#include "support/scratch_folder.h"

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
    FileStore store(folder.path);
    for (const char* text : {"first", "second"}) {
        store.write("save", text);
        CaptureStderr();
        store.setAside("save");
        EXPECT_EQ(std::ranges::count(GetCapturedStderr(), '\n'), 1);
    }
    store.write("save", "fresh");
    EXPECT_EQ(folder.read("save.json.damaged1"), "first");
    EXPECT_EQ(folder.read("save.json.damaged2"), "second");
    EXPECT_EQ(store.read("save"), "fresh");
}

}  // namespace
}  // namespace morvane
