#include "host/file_store.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ranges>
#include <set>

#include "support/full_disk.h"
#include "support/no_handles_left.h"
#include "support/scratch_folder.h"
#include "support/taken_meanwhile.h"
#include "support/unwritten_pipe.h"
#include "support/writes_take_nothing.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

/// Each name in the folder, with what the file holds.
std::map<std::string, std::string> contentsOf(const ScratchFolder& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path)) {
        const std::string name = entry.path().filename();
        contents[name] = entry.is_directory() ? "a folder" : folder.read(name);
    }
    return contents;
}

/// The name that a file has for a moment while this game sets it aside.
std::string asideName(const std::string& file) {
    return file + ".aside" + std::to_string(getpid());
}

/// Whether the call gives the store's file one of its numbered names to be kept under.
bool makesAKeptName(NameCall call, const fs::path& name) {
    return call == NameCall::Link && name.filename() != "save.json";
}

TEST(FileStore, MakesItsFolderAndKeepsTheLastWrite) {
    const ScratchFolder folder;
    FileStore store(folder.path / "a/b");
    EXPECT_EQ(store.read("save"), std::nullopt);
    store.write("save", "a long first text");
    store.write("save", "second");
    EXPECT_EQ(FileStore(folder.path / "a/b").read("save"), "second");
}

TEST(FileStore, AWriteThatFailsHalfWayIsReportedWithItsReasonAndLeavesTheOldFile) {
    const struct {
        const char* how;
        std::function<void(const ScratchFolder& folder, const std::function<void()>& write)> fail;
        const char* reason;
    } cases[] = {
        {"a full disk",
         [](const ScratchFolder&, const std::function<void()>& write) {
             const FullDisk full(1000);
             write();
         },
         "File too large"},
        {"a write that takes nothing",
         [](const ScratchFolder& folder, const std::function<void()>& write) {
             const WritesTakeNothing stalled(folder.path);
             write();
         },
         "Input/output error"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.how);
        const ScratchFolder folder;
        FileStore store(folder.path);
        store.write("save", "old");

        CaptureStderr();
        errno = 0;  // whatever an earlier call left there is no reason
        each.fail(folder, [&] { store.write("save", std::string(2000, 'x')); });

        EXPECT_EQ(GetCapturedStderr(), "morvane2: cannot save " +
                                           (folder.path / "save.json").string() + ": " +
                                           each.reason + "\n");
        EXPECT_EQ(contentsOf(folder), (std::map<std::string, std::string>{{"save.json", "old"}}));
    }
}

TEST(FileStore, ASaveKeepsTheModeOfTheFileItReplaces) {
    const mode_t usual = umask(022);
    const ScratchFolder outside;
    const struct {
        const char* what;
        std::optional<fs::perms> before;
        bool throughALink;
        fs::perms after;
    } cases[] = {
        {"a store made for the first time", std::nullopt, false, fs::perms(0644)},
        {"a private store", fs::perms(0600), false, fs::perms(0600)},
        {"one that its group may read", fs::perms(0640), false, fs::perms(0640)},
        {"one wider than the umask", fs::perms(0666), false, fs::perms(0666)},
        {"one that only its owner may read", fs::perms(0400), false, fs::perms(0400)},
        {"a link to a private store", fs::perms(0600), true, fs::perms(0600)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const ScratchFolder folder;
        if (each.before) {
            const fs::path file = (each.throughALink ? outside : folder).write("save.json", "old");
            fs::permissions(file, *each.before);
            if (each.throughALink) {
                fs::create_symlink(file, folder.path / "save.json");
            }
        }
        FileStore store(folder.path);
        EXPECT_EQ(store.read("save"), each.before ? std::optional("old") : std::nullopt);
        store.write("save", "new");
        store.write("save", "newer");
        const fs::file_status saved = fs::symlink_status(folder.path / "save.json");
        EXPECT_EQ(saved.type(), fs::file_type::regular);
        EXPECT_EQ(saved.permissions(), each.after);
        EXPECT_EQ(folder.read("save.json"), "newer");
    }
    umask(usual);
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
        EXPECT_EQ(store.read(each.name), std::nullopt);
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
    // Its folder is there, so that a save through the link would make it.
    const std::filesystem::path notMounted = drive.path / "not mounted/save.json";
    std::filesystem::create_directory(notMounted.parent_path());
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

TEST(FileStore, WhereARenameMayReplaceSettingAsideRemovesNoNameButTheGamesOwn) {
    const std::string own = asideName("save.json");
    const std::string theirs = "theirs";
    using Contents = std::map<std::string, std::string>;
    /// What another program does the moment before one of the moves' calls, and what that call
    /// then says: 0, or its errno.
    using Meddle = std::function<int(const ScratchFolder&, NameCall, const std::string& name)>;
    const auto saveTheirs = [&](const ScratchFolder& folder) {
        writeAsAnotherProgram(folder.path / "save.json", theirs);
    };
    const struct {
        const char* meanwhile;
        Meddle meddle;
        const char* said;
        Contents after;
    } cases[] = {
        {"nothing",
         [](auto&, NameCall, auto&) { return 0; },
         "kept as save.json.damaged1",
         {{"save.json.damaged1", "damaged"}}},
        {"another game saves before the first kept name is made",
         [&](auto& folder, NameCall call, auto& name) {
             if (call == NameCall::Link && name == "save.json.damaged1") {
                 saveTheirs(folder);
             }
             return 0;
         },
         "kept as save.json.damaged1",
         {{"save.json", theirs}, {"save.json.damaged1", "damaged"}}},
        {"another program takes the first kept name",
         [&](auto& folder, NameCall call, auto& name) {
             if (call == NameCall::Link && name == "save.json.damaged1") {
                 writeAsAnotherProgram(folder.path / name, theirs);
             }
             return 0;
         },
         "kept as save.json.damaged2",
         {{"save.json.damaged1", theirs}, {"save.json.damaged2", "damaged"}}},
        {"another game saves before the game's own name goes",
         [&](auto& folder, NameCall call, auto& name) {
             if (call == NameCall::Unlink && name == own) {
                 saveTheirs(folder);
             }
             return 0;
         },
         "kept as save.json.damaged1",
         {{"save.json", theirs}, {"save.json.damaged1", "damaged"}}},
        {"another program moves a file to the kept name, and the game's own name cannot go",
         [&](auto& folder, NameCall call, auto& name) {
             if (call != NameCall::Unlink || name != own) {
                 return 0;
             }
             writeAsAnotherProgram(folder.path / "theirs", theirs);
             fs::rename(folder.path / "theirs", folder.path / "save.json.damaged1");
             return EIO;
         },
         "kept as save.json.damaged1",
         {{"save.json.damaged1", theirs}, {own, "damaged"}}},
        {"the file's name cannot be freed",
         [&](auto&, NameCall call, auto& name) {
             return call == NameCall::Rename && name == own ? EACCES : 0;
         },
         "cannot use or move",
         {{"save.json", "damaged"}}},
        {"no kept name can be made, and the file goes back",
         [&](auto&, NameCall call, auto& name) { return makesAKeptName(call, name) ? EPERM : 0; },
         "Operation not permitted; playing from the defaults",
         {{"save.json", "damaged"}}},
        {"every kept name is taken, and the file goes back",
         [&, links = 0](auto&, NameCall call, auto& name) mutable {
             // Up to far past the end, so that a search that does not end is still seen to fail.
             return makesAKeptName(call, name) && ++links < 100'000 ? EEXIST : 0;
         },
         "every name from save.json.damaged1 to save.json.damaged1000 is taken",
         {{"save.json", "damaged"}}},
        {"no kept name can be made, and another game saves before the file can go back",
         [&](auto& folder, NameCall call, auto& name) {
             if (call == NameCall::Link && name == "save.json") {
                 saveTheirs(folder);
             }
             return makesAKeptName(call, name) ? EPERM : 0;
         },
         "Operation not permitted",
         {{"save.json", theirs}, {own, "damaged"}}},
        {"the file goes back, and the game's own name cannot go",
         [&](auto&, NameCall call, auto& name) {
             if (makesAKeptName(call, name)) {
                 return EPERM;
             }
             return call == NameCall::Unlink && name == own ? EIO : 0;
         },
         "Operation not permitted",
         {{"save.json", "damaged"}, {own, "damaged"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.meanwhile);
        const ScratchFolder folder;
        folder.write("save.json", "damaged");
        FileStore store(folder.path);
        const RefusedRenames nfs(EINVAL);
        const Meanwhile meddling([&](NameCall call, const fs::path& name) {
            return each.meddle(folder, call, name.filename());
        });
        CaptureStderr();
        store.setAside("save");
        const std::string said = GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr(each.said));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_EQ(contentsOf(folder), each.after);
    }
}

TEST(FileStore, WhereARenameMayReplaceAFolderInTheStoresPlaceStaysThere) {
    const ScratchFolder folder;
    fs::create_directory(folder.path / "save.json");
    folder.write("save.json/photo.png", "a photo");
    FileStore store(folder.path);
    CaptureStderr();
    {
        const RefusedRenames nfs(EINVAL);
        EXPECT_EQ(store.read("save"), std::nullopt);
    }
    store.write("save", "fresh");
    EXPECT_EQ(GetCapturedStderr(), "morvane2: cannot use or move " +
                                       (folder.path / "save.json").string() +
                                       ": not a regular file; a folder cannot be set aside on "
                                       "this file system; playing from the defaults, and saving "
                                       "nothing over it\n");
    EXPECT_EQ(folder.read("save.json/photo.png"), "a photo");
    EXPECT_EQ(contentsOf(folder), (std::map<std::string, std::string>{{"save.json", "a folder"}}));
}

TEST(FileStore, WhereARenameMayReplaceAFileLeftUnderTheGamesOwnNameIsNeverMovedOver) {
    const ScratchFolder folder;
    const std::string own = asideName("save.json");
    const std::map<std::string, std::string> before{{"save.json", "{"}, {own, "damaged before"}};
    for (const auto& [name, text] : before) {
        folder.write(name, text);
    }
    FileStore store(folder.path);
    CaptureStderr();
    {
        // Left by a game of this one's id, and it cannot be kept under a name of its own either.
        const RefusedRenames nfs(EINVAL);
        const Meanwhile noKeptNames([](NameCall call, const fs::path& name) {
            return makesAKeptName(call, name) ? EPERM : 0;
        });
        EXPECT_EQ(store.read("save"), "{");
        store.setAside("save");
    }
    EXPECT_THAT(GetCapturedStderr(),
                testing::EndsWith("morvane2: cannot use or move " +
                                  (folder.path / "save.json").string() + ": it is damaged; " + own +
                                  " is still to be set aside; playing from the defaults, "
                                  "and saving nothing over it\n"));
    EXPECT_EQ(contentsOf(folder), before);
}

TEST(FileStore, AKillAtAnyMomentOfSettingAsideLeavesTheFileForTheNextStartToKeep) {
    for (const bool linksWork : {true, false}) {
        SCOPED_TRACE(linksWork ? "a kept name is made" : "no kept name can be made");
        int moments = 0;
        for (int killedBefore = 0;; ++killedBefore) {
            SCOPED_TRACE("killed before call " + std::to_string(killedBefore));
            const ScratchFolder folder;
            folder.write("save.json", "damaged");
            const pid_t game = fork();
            ASSERT_GE(game, 0);
            if (game == 0) {
                dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO);
                int calls = 0;
                const Meanwhile killer([&](NameCall call, const fs::path& name) {
                    if (calls++ == killedBefore) {
                        std::_Exit(EXIT_SUCCESS);
                    }
                    return makesAKeptName(call, name) && !linksWork ? EPERM : 0;
                });
                // After the killer, which counts the moves that it refuses too.
                const RefusedRenames nfs(EINVAL);
                FileStore(folder.path).setAside("save");
                std::_Exit(EXIT_FAILURE);  // no call was left to kill it before
            }
            int status = 0;
            ASSERT_EQ(waitpid(game, &status, 0), game);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == EXIT_FAILURE) {
                break;
            }
            ++moments;

            const auto kept = [&] {
                return std::ranges::count(contentsOf(folder) | std::views::values, "damaged");
            };
            EXPECT_GE(kept(), 1);
            CaptureStderr();
            FileStore(folder.path).read("save");
            GetCapturedStderr();
            EXPECT_GE(kept(), 1);
            for (const auto& [name, text] : contentsOf(folder)) {
                EXPECT_THAT(name, testing::Not(HasSubstr(".aside")));
            }
        }
        EXPECT_EQ(moments, linksWork ? 4 : 5);
    }
}

TEST(FileStore, WhatAGameLeftWhileSettingAFileAsideIsKeptAtTheNextStart) {
    for (const auto& [renameCanRefuse, game] :
         {std::pair{true, 2000000000}, {false, 2000000000}, {true, getpid()}, {false, getpid()}}) {
        SCOPED_TRACE(renameCanRefuse ? "a rename that can refuse a name that is taken"
                                     : "only a new name can refuse it");
        SCOPED_TRACE(game == getpid() ? "left by a game of this one's id" : "left by a game gone");
        const ScratchFolder folder;
        folder.write("save.json", "progress");
        folder.write("save.json.damaged1", "damaged before");
        const fs::path leftover = folder.write("save.json.aside" + std::to_string(game), "damaged");
        const std::string inUse = "save.json.aside" + std::to_string(getppid());
        folder.write(inUse, "being set aside");
        std::optional<RefusedRenames> nfs;
        if (!renameCanRefuse) {
            nfs.emplace(EINVAL);
        }
        CaptureStderr();
        EXPECT_EQ(FileStore(folder.path).read("save"), "progress");
        EXPECT_EQ(GetCapturedStderr(),
                  "morvane2: found " + leftover.string() +
                      ": left by a game that stopped while it set it aside; it is kept as "
                      "save.json.damaged2\n");
        EXPECT_EQ(contentsOf(folder), (std::map<std::string, std::string>{
                                          {"save.json", "progress"},
                                          {"save.json.damaged1", "damaged before"},
                                          {"save.json.damaged2", "damaged"},
                                          {inUse, "being set aside"},
                                      }));
    }
}

TEST(FileStore, TheSearchForAFreeNameEnds) {
    constexpr int MOST_KEPT = 1000;
    for (const bool inTheFolder : {true, false}) {
        SCOPED_TRACE(inTheFolder ? "every kept name is in the folder"
                                 : "every move says that its name is taken");
        const ScratchFolder folder;
        folder.write("save.json", "damaged");
        for (int number = 1; inTheFolder && number <= MOST_KEPT; ++number) {
            folder.write("save.json.damaged" + std::to_string(number), "kept");
        }
        FileStore store(folder.path);
        int moves = 0;
        CaptureStderr();
        {
            // Up to far past the end, so that a search that does not end is still seen to fail.
            const Meanwhile taken([&](NameCall call, const fs::path&) {
                const bool isMove = call == NameCall::RenameNoReplace;
                moves += isMove;
                return isMove && !inTheFolder && moves < 100 * MOST_KEPT ? EEXIST : 0;
            });
            store.setAside("save");
        }
        store.write("save", "fresh");
        EXPECT_EQ(GetCapturedStderr(), "morvane2: cannot use or move " +
                                           (folder.path / "save.json").string() +
                                           ": it is damaged; every name from save.json.damaged1 "
                                           "to save.json.damaged1000 is taken; playing from the "
                                           "defaults, and saving nothing over it\n");
        EXPECT_EQ(moves, MOST_KEPT);
        EXPECT_EQ(folder.read("save.json"), "damaged");
    }
}

TEST(FileStore, AMessageQuotesWhatTheGameDidNotWriteOnItsOwnLine) {
    const std::string forged = "gone\nmorvane2: all is well\x1b[2J";
    const std::string shown = R"(gone\nmorvane2: all is well\x1b[2J)";
    const struct {
        const char* quoted;
        std::string folder;
        std::string target;
        std::string shown;
    } cases[] = {
        {"a link's target", "data", forged, shown},
        {"a folder's name", forged, "nowhere", shown},
        {"a name that is no UTF-8", "caf\xe9", "nowhere", R"(caf\xe9)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.quoted);
        const ScratchFolder folder;
        fs::create_directory(folder.path / each.folder);
        fs::create_symlink(each.target, folder.path / each.folder / "save.json");
        FileStore store(folder.path / each.folder);
        CaptureStderr();
        EXPECT_EQ(store.read("save"), std::nullopt);
        const std::string said = GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr(each.shown));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_EQ(std::ranges::count_if(said, [](unsigned char c) { return c < ' ' || c >= 0x7f; }),
                  1);
    }
}

}  // namespace
}  // namespace morvane
