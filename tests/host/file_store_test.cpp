/*
 * Checks how a store keeps named texts as .json files when the disk, another program or a second
 * game gets in the way. A save goes to a draft that then replaces the file; a damaged file is set
 * aside under a numbered name; and only the store that holds the folder's lock changes anything.
 * Helper objects make chosen system calls fail, or act just before them, for as long as they are
 * in scope, so their blocks decide which steps are disturbed. Most tests compare the whole folder
 * and the exact message, so leftovers and extra lines fail too.
 */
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
#include "support/ordinary_user.h"
#include "support/refused_calls.h"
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

/// The file that a store holds its lock on, which is in its folder for good.
constexpr const char* LOCK = "lock";

/// The names in the folder but the lock's.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename());
    }
    // Opening a store normally leaves the lock file behind, so it is dropped here and expectations
    // need only name what the game or other programs put there.
    names.erase(LOCK);
    return names;
}

/// Each name in the folder but the lock's, with what the file holds.
std::map<std::string, std::string> contentsOf(const ScratchFolder& folder) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : namesIn(folder.path)) {
        // A folder cannot be read as text, so a fixed phrase stands for it. Links are followed, so
        // a link to a file appears with its target's content.
        contents[name] = fs::is_directory(folder.path / name) ? "a folder" : folder.read(name);
    }
    return contents;
}

/// A line as this program says it.
std::string line(const std::string& message) {
    return std::string(program_invocation_short_name) + ": " + message + "\n";
}

/// The name that a file has for a moment while this game sets it aside.
std::string asideName(const std::string& file) {
    return file + ".aside" + std::to_string(getpid());
}

/// Whether the call gives the store's file one of its numbered names to be kept under.
bool makesAKeptName(NameCall call, const fs::path& name) {
    // A file is also put back under save.json with a link, which must stay possible in the cases
    // that refuse just the numbered names. The name is the new one that the call would make.
    return call == NameCall::Link && name.filename() != "save.json";
}

TEST(FileStore, MakesItsFolderAndKeepsTheLastWrite) {
    const ScratchFolder folder;
    {
        FileStore store(folder.path / "a/b");
        EXPECT_EQ(store.read("save"), std::nullopt);
        store.write("save", "a long first text");
        store.write("save", "second");
    }
    // A second store is opened after the first is gone, so the text must come from the disk, and
    // the lock is free to be taken again.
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
             // The text below has 2000 bytes, so the limit of 1000 strikes after part of it is
             // written, which is when a half-made draft exists.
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

        EXPECT_EQ(GetCapturedStderr(),
                  line("cannot save " + (folder.path / "save.json").string() + ": " + each.reason));
        // The whole folder is compared, so the failed draft must be gone as well as the old text
        // kept.
        EXPECT_EQ(contentsOf(folder), (std::map<std::string, std::string>{{"save.json", "old"}}));
    }
}

TEST(FileStore, ASaveKeepsTheModeOfTheFileItReplaces) {
    // The umask is set to a known value because it decides the mode of a new file: 0666 without
    // 022 is 0644. It belongs to the process, so the old one is put back at the end.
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
            // For the link case the file lies in the other folder and only a link stands in the
            // store's. The save must take over the target's mode, though it puts a regular file in
            // the link's place.
            const fs::path file = (each.throughALink ? outside : folder).write("save.json", "old");
            fs::permissions(file, *each.before);
            if (each.throughALink) {
                fs::create_symlink(file, folder.path / "save.json");
            }
        }
        FileStore store(folder.path);
        EXPECT_EQ(store.read("save"), each.before ? std::optional("old") : std::nullopt);
        store.write("save", "new");
        // The first save replaces the planted file and the second replaces one that the store
        // made, so the mode has to survive both. Even 0400 is no hindrance, since replacing a name
        // needs leave to write in the folder and not in the file.
        store.write("save", "newer");
        // Asks about the name itself; fs::status() would follow a link and could not show that the
        // link is gone.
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
        // This is the name that this very process gives its draft, so the planted thing stands
        // exactly where the save has to go. It must be unlinked or refused, not opened, since
        // opening would write through a link or into a file's second name.
        each.plant(folder.path / ("save.json.new" + std::to_string(getpid())));
        FileStore store(folder.path);
        CaptureStderr();
        store.write("save", "mine");
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_EQ(store.read("save"), "mine");
        EXPECT_EQ(namesIn(folder.path), std::set<std::string>{"save.json"});
        const fs::path theirs = outside.path / "theirs";
        // For the link to nothing, a file appearing here would mean that the draft was written
        // through the link. The word "nothing" stands for a file that is absent.
        EXPECT_EQ(fs::exists(theirs) ? outside.read("theirs") : "nothing", each.outsideAfterwards);
        // The outside folder is shared by the cases, so each has to begin without this file.
        fs::remove(theirs);
    }
}

TEST(FileStore, ClearsAwayTheDraftsOfGamesThatStoppedWhateverTheirIds) {
    const ScratchFolder folder;
    // Only the game that holds the lock saves, so each of these was left by one that stopped: a
    // game gone, one of a live process's id in another pid namespace, one of this game's own id.
    for (const pid_t game : {pid_t{2000000000}, getppid(), getpid(), pid_t{1}}) {
        folder.write("save.json.new" + std::to_string(game), "half");
    }
    // These two do not end in the digits of a process id right after ".new", so they are not
    // drafts by their names and have to survive the clearing.
    folder.write("save.json.new2000000000.txt", "mine");
    folder.write("save.json.new", "mine");
    EXPECT_EQ(FileStore(folder.path).read("save"), std::nullopt);
    EXPECT_EQ(namesIn(folder.path),
              (std::set<std::string>{"save.json.new2000000000.txt", "save.json.new"}));
}

TEST(FileStore, WhatIsSetAsideIsNeverOverwritten) {
    const ScratchFolder folder;
    // A link that leads nowhere still takes up its name, although fs::exists() would call it free.
    // The first text must therefore go to number 2 and the second to number 3.
    std::filesystem::create_symlink("nowhere", folder.path / "save.json.damaged1");
    FileStore store(folder.path);
    // Each text is saved and set aside by the same store, which also shows that setting a file
    // aside does not stop later saves.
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
        // An optional, so that the refusal, where there is one, lasts to the end of the turn. With
        // EINVAL the move that refuses a taken name is not to be had, and the store must make the
        // kept name by a link.
        std::optional<RefusedRenames> onNfs;
        if (!renameCanRefuse) {
            onNfs.emplace(EINVAL);
        }
        const TakenMeanwhile theirs(folder.path / "save.json.damaged1", "theirs");
        CaptureStderr();
        store.setAside("save");
        EXPECT_THAT(GetCapturedStderr(), HasSubstr("kept as save.json.damaged2"));
        // Without this the test could pass although the other file was never put in the way.
        EXPECT_TRUE(theirs.came());
        EXPECT_EQ(folder.read("save.json.damaged1"), "theirs");
        EXPECT_EQ(folder.read("save.json.damaged2"), "damaged");
        EXPECT_FALSE(std::filesystem::exists(folder.path / "save.json"));
    }
}

TEST(FileStore, AFileThatCannotBeReadIsLeftAsItWasWhileTheGameRuns) {
    const struct {
        const char* name;
        const char* problem;
        std::function<std::optional<std::string>(FileStore& store, const fs::path& file)> read;
        /// Root is refused no file, so it plays as somebody else.
        bool asAnOrdinaryUser;
    } cases[] = {
        {"handles", "Too many open files",
         [](FileStore& store, const fs::path&) {
             // Lasts for this one read only. The handles are back when the saves below are tried,
             // so what stops them is the store's memory of the failure and not the failure itself.
             const NoHandlesLeft noHandles;
             return store.read("handles");
         },
         false},
        {"forbidden", "Permission denied",
         [](FileStore& store, const fs::path& file) {
             fs::permissions(file, fs::perms::none);
             return store.read("forbidden");
         },
         true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The scratch folder and the store are made inside the function, so for the forbidden file
        // they belong to the ordinary user that it runs as.
        const auto play = [&] {
            const ScratchFolder folder;
            FileStore store(folder.path);
            const std::string file = each.name + std::string(".json");
            folder.write(file, "progress");
            CaptureStderr();
            EXPECT_EQ(each.read(store, folder.path / file), std::nullopt);
            // Two saves and one more read follow, yet just one message is expected: the trouble is
            // told once, and the file stays out of use as long as this store lives.
            store.write(each.name, "fresh");
            store.write(each.name, "fresher");
            EXPECT_EQ(store.read(each.name), std::nullopt);
            EXPECT_EQ(GetCapturedStderr(),
                      line("cannot read " + (folder.path / file).string() + ": " + each.problem +
                           "; playing from the defaults, and saving nothing over it"));
            // The forbidden file was left with no permissions, so its owner needs leave to read it
            // before the text can be compared.
            fs::permissions(folder.path / file, fs::perms::owner_read);
            EXPECT_EQ(folder.read(file), "progress");
            EXPECT_EQ(namesIn(folder.path), std::set{file});
        };
        if (each.asAnOrdinaryUser) {
            asAnOrdinaryUser(play);
        } else {
            play();
        }
    }
}

TEST(FileStore, AFileThatCanNeitherBeUsedNorMovedIsLeftAsItWasWhileTheGameRuns) {
    const ScratchFolder folder;
    folder.write("save.json", "damaged");
    FileStore store(folder.path);
    CaptureStderr();
    {
        // The refusal ends with this block. The saves after it could succeed as far as the disk
        // goes, and must still be held back, because the damaged text has not been kept elsewhere.
        const RefusedRenames readOnly(EROFS);
        store.setAside("save");
    }
    store.write("save", "fresh");
    store.write("save", "fresher");
    EXPECT_EQ(GetCapturedStderr(),
              line("cannot use or move " + (folder.path / "save.json").string() +
                   ": it is damaged; Read-only file system; playing from the "
                   "defaults, and saving nothing over it"));
    // One file under its old name also rules out a draft or a half-finished move.
    EXPECT_EQ(contentsOf(folder), (std::map<std::string, std::string>{{"save.json", "damaged"}}));
}

TEST(FileStore, ALinkThatLeadsNowhereIsKeptForWhenItLeadsToTheProgressAgain) {
    const ScratchFolder folder;
    const ScratchFolder drive;
    // Its folder is there, so that a save through the link would make it.
    const fs::path notMounted = drive.path / "not mounted/save.json";
    fs::create_directory(notMounted.parent_path());
    // The target's folder exists but the file does not, as with a drive that is not there at the
    // moment. Starting a new file would hide or overwrite the progress that the link leads to.
    fs::create_symlink(notMounted, folder.path / "save.json");
    {
        FileStore store(folder.path);
        CaptureStderr();
        EXPECT_EQ(store.read("save"), std::nullopt);
        EXPECT_EQ(GetCapturedStderr(),
                  line("cannot read " + (folder.path / "save.json").string() + ": a link to " +
                       notMounted.string() +
                       ", which is not there; playing from the defaults, and saving nothing over "
                       "it"));
        store.write("save", "fresh");
    }
    ASSERT_TRUE(fs::is_symlink(folder.path / "save.json"));
    EXPECT_EQ(fs::read_symlink(folder.path / "save.json"), notMounted);
    EXPECT_FALSE(fs::exists(notMounted));
    EXPECT_EQ(namesIn(folder.path), std::set<std::string>{"save.json"});

    // The same link leads somewhere again, and a new store must read the progress through it. The
    // earlier store is out of scope, so the lock is free.
    drive.write("not mounted/save.json", "progress");
    EXPECT_EQ(FileStore(folder.path).read("save"), "progress");
}

TEST(FileStore, WhatIsNoFileOrTooLargeToBeTheGamesIsSetAsideAtOnce) {
    // The limit is inclusive: 1,048,576 bytes are saved and read back at the end, while one more
    // is set aside.
    constexpr std::size_t LARGEST = 1024 * 1024;  // bytes
    const ScratchFolder folder;
    // Opening a pipe that nobody writes to would wait without end, and /dev/zero would give bytes
    // without end. Both must be judged by their kind and not by reading them through.
    const UnwrittenPipe pipe(folder.path / "pipe.json");
    std::filesystem::create_symlink("/dev/zero", folder.path / "zeros.json");
    folder.write("large.json", std::string(LARGEST + 1, ' '));
    FileStore store(folder.path);
    for (const char* name : {"pipe", "zeros", "large"}) {
        SCOPED_TRACE(name);
        CaptureStderr();
        EXPECT_EQ(store.read(name), std::nullopt);
        EXPECT_EQ(std::ranges::count(GetCapturedStderr(), '\n'), 1);
        // Unlike a file that could not be read, these were moved out of the way, so the name is
        // free and saving goes on.
        store.write(name, "fresh");
        EXPECT_EQ(store.read(name), "fresh");
        // Asks whether the kept name itself exists, without following what stands there.
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::symlink_status(folder.path / (name + std::string(".json.damaged1")))));
    }
    // The link was moved as a link; its target was neither copied nor touched.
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
        std::string said;
        Contents after;
    } cases[] = {
        {"nothing",
         [](auto&, NameCall, auto&) { return 0; },
         "kept as save.json.damaged1",
         {{"save.json.damaged1", "damaged"}}},
        {"another program saves before the first kept name is made",
         [&](auto& folder, NameCall call, auto& name) {
             // The damaged file has already been moved to the game's own aside name when the first
             // kept name is made. So save.json is free, another program can save there, and that
             // new file must not be disturbed.
             if (call == NameCall::Link && name == "save.json.damaged1") {
                 saveTheirs(folder);
             }
             return 0;
         },
         "kept as save.json.damaged1",
         {{"save.json", theirs}, {"save.json.damaged1", "damaged"}}},
        {"another program takes the first kept name",
         [&](auto& folder, NameCall call, auto& name) {
             // Zero lets the link go ahead, and it then fails by itself because the name has just
             // been taken, which sends the store on to number 2.
             if (call == NameCall::Link && name == "save.json.damaged1") {
                 writeAsAnotherProgram(folder.path / name, theirs);
             }
             return 0;
         },
         "kept as save.json.damaged2",
         {{"save.json.damaged1", theirs}, {"save.json.damaged2", "damaged"}}},
        {"another program saves before the game's own name goes",
         [&](auto& folder, NameCall call, auto& name) {
             // The damaged file now has two names, the kept one and the game's own. Only the
             // game's own may be removed, and the file just saved stays.
             if (call == NameCall::Unlink && name == own) {
                 saveTheirs(folder);
             }
             return 0;
         },
         "kept as save.json.damaged1",
         {{"save.json", theirs}, {"save.json.damaged1", "damaged"}}},
        {"another program moves a file to the kept name, and the game's own name cannot go",
         [&](auto& folder, NameCall call, auto& name) {
             // Once the kept name is made, another file is moved over it, which leaves the damaged
             // text only its aside name. The refused removal keeps that name, and the store must
             // not claim the other file or delete it.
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
             // The very first step fails here, so the file has not moved and the store can only
             // report and leave it.
             return call == NameCall::Rename && name == own ? EACCES : 0;
         },
         "cannot use or move",
         {{"save.json", "damaged"}}},
        {"no kept name can be made, and the file goes back",
         [&](auto&, NameCall call, auto& name) { return makesAKeptName(call, name) ? EIO : 0; },
         "Input/output error; playing from the defaults",
         {{"save.json", "damaged"}}},
        {"every kept name is taken, and the file goes back",
         [&, links = 0](auto&, NameCall call, auto& name) mutable {
             // Up to far past the end, so that a search that does not end is still seen to fail.
             return makesAKeptName(call, name) && ++links < 100'000 ? EEXIST : 0;
         },
         "every name from save.json.damaged1 to save.json.damaged1000 is taken",
         {{"save.json", "damaged"}}},
        {"no kept name can be made, and another program saves before the file can go back",
         [&](auto& folder, NameCall call, auto& name) {
             // Going back is a link to save.json, and that name has just been taken. The other
             // program's file wins, the damaged one stays under the aside name, and the message
             // has to say where it is.
             if (call == NameCall::Link && name == "save.json") {
                 saveTheirs(folder);
             }
             return makesAKeptName(call, name) ? EIO : 0;
         },
         "starting afresh; it is kept as " + own,
         {{"save.json", theirs}, {own, "damaged"}}},
        {"the file goes back, and the game's own name cannot go",
         [&](auto&, NameCall call, auto& name) {
             // The file goes back by a link, and then the aside name cannot be removed, so the
             // same text is left under both names and none is lost.
             if (makesAKeptName(call, name)) {
                 return EIO;
             }
             return call == NameCall::Unlink && name == own ? EIO : 0;
         },
         "Input/output error",
         {{"save.json", "damaged"}, {own, "damaged"}}},
        // Where the file system makes no second names either, only the game that holds the lock
        // gives out the kept names, so a rename to one found free is sound.
        {"no links can be made",
         [&](auto&, NameCall call, auto&) { return call == NameCall::Link ? EPERM : 0; },
         "kept as save.json.damaged1",
         {{"save.json.damaged1", "damaged"}}},
        {"no links can be made, and another program takes the first kept name",
         [&](auto& folder, NameCall call, auto& name) {
             if (call == NameCall::Link && name == "save.json.damaged1") {
                 writeAsAnotherProgram(folder.path / name, theirs);
             }
             return call == NameCall::Link ? EPERM : 0;
         },
         "kept as save.json.damaged2",
         {{"save.json.damaged1", theirs}, {"save.json.damaged2", "damaged"}}},
        {"no links can be made, the file cannot be renamed to a kept name, and goes back",
         [&](auto&, NameCall call, auto& name) {
             // EOPNOTSUPP has to be understood as EPERM is in the cases above: links are not to be
             // had, and plain renames are the way left.
             if (call == NameCall::Link) {
                 return EOPNOTSUPP;
             }
             // Refuses the rename to a numbered name but lets the one back to save.json through.
             return call == NameCall::Rename && name.starts_with("save.json.damaged") ? EIO : 0;
         },
         "Input/output error; playing from the defaults",
         {{"save.json", "damaged"}}},
        {"no links can be made, and the file can be renamed neither to a kept name nor back",
         [&](auto&, NameCall call, auto& name) {
             if (call == NameCall::Link) {
                 return EOPNOTSUPP;
             }
             // Only the first rename, to the game's own name, succeeds. With no way on or back the
             // text stays there, and the store starts afresh because save.json is free.
             return call == NameCall::Rename && name != own ? EIO : 0;
         },
         "starting afresh; it is kept as " + own,
         {{own, "damaged"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.meanwhile);
        const ScratchFolder folder;
        folder.write("save.json", "damaged");
        FileStore store(folder.path);
        // Set up after the store is opened, so only the calls made by setAside() are met. Refusing
        // the renames with EINVAL sends each case the longer way, through the game's own name.
        const RefusedRenames nfs(EINVAL);
        const Meanwhile meddling([&](NameCall call, const fs::path& name) {
            return each.meddle(folder, call, name.filename());
        });
        CaptureStderr();
        store.setAside("save");
        const std::string said = GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr(each.said));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        // Compares names as well as texts, so one test covers lost files, overwritten files and
        // forgotten aside names alike.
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
        // Reading alone leads to the attempt to set it aside, as a folder is not a regular file.
        // Hard links to folders are not made, so the way through a link is closed and the store
        // must refuse before it moves anything.
        EXPECT_EQ(store.read("save"), std::nullopt);
    }
    // The renames work again here, so nothing but the store's own decision keeps this text from
    // being saved.
    store.write("save", "fresh");
    EXPECT_EQ(GetCapturedStderr(),
              line("cannot use or move " + (folder.path / "save.json").string() +
                   ": not a regular file; a folder cannot be set aside on "
                   "this file system; playing from the defaults, and saving "
                   "nothing over it"));
    EXPECT_EQ(folder.read("save.json/photo.png"), "a photo");
    EXPECT_EQ(contentsOf(folder), (std::map<std::string, std::string>{{"save.json", "a folder"}}));
}

TEST(FileStore, WhereARenameMayReplaceAFileLeftUnderTheGamesOwnNameIsNeverMovedOver) {
    const ScratchFolder folder;
    const std::string own = asideName("save.json");
    // The aside name is already in use by a file from before. Moving save.json there would replace
    // that file, the last copy of its text, so the store has to decline.
    const std::map<std::string, std::string> before{{"save.json", "{"}, {own, "damaged before"}};
    for (const auto& [name, text] : before) {
        folder.write(name, text);
    }
    FileStore store(folder.path);
    CaptureStderr();
    {
        // Left by a game of this one's id, and it cannot be kept under a name of its own either.
        const RefusedRenames nfs(EINVAL);
        // Keeps the leftover from being given a numbered name, which would otherwise free the
        // aside name and let the move go on.
        const Meanwhile noKeptNames([](NameCall call, const fs::path& name) {
            return makesAKeptName(call, name) ? EIO : 0;
        });
        // The store hands over the text as it stands. It is the caller that judges it to be
        // damaged and then asks for it to be set aside.
        EXPECT_EQ(store.read("save"), "{");
        store.setAside("save");
    }
    // Only the end is compared, since the leftover that could not be kept may be spoken of first.
    EXPECT_THAT(
        GetCapturedStderr(),
        testing::EndsWith(line("cannot use or move " + (folder.path / "save.json").string() +
                               ": it is damaged; " + own +
                               " is still to be set aside; playing from the defaults, "
                               "and saving nothing over it")));
    EXPECT_EQ(contentsOf(folder), before);
}

TEST(FileStore, AKillAtAnyMomentOfSettingAsideLeavesTheFileForTheNextStartToKeepOnce) {
    const struct {
        const char* links;
        // In the first case the calls are the refused move, the rename to the aside name, the link
        // and the unlink: four. Without links a rename replaces the last one, still four. Going
        // back takes a failed link, a link to save.json and an unlink: five.
        int refusal;  // of each link that would make a kept name
        int moments;  // calls that the game can be killed before
    } cases[] = {
        {"a kept name is made", 0, 4},
        {"the file system makes no links, so a kept name is found free and renamed to", EPERM, 4},
        {"no kept name can be made, and the file goes back", EIO, 5},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.links);
        int moments = 0;
        // Has no bound of its own. It ends when a child comes through with no call left to be
        // killed before, so each moment is tried once, whatever their number.
        for (int killedBefore = 0;; ++killedBefore) {
            SCOPED_TRACE("killed before call " + std::to_string(killedBefore));
            const ScratchFolder folder;
            folder.write("save.json", "damaged");
            // A process of its own can be stopped for real, and the helpers set up in it do not
            // reach the parent.
            const pid_t game = fork();
            ASSERT_GE(game, 0);
            if (game == 0) {
                // The child's messages are of no interest here and would only mix with the output
                // of the test.
                dup2(open("/dev/null", O_WRONLY | O_CLOEXEC), STDERR_FILENO);
                int calls = 0;
                const Meanwhile killer([&](NameCall call, const fs::path& name) {
                    if (calls++ == killedBefore) {
                        // Leaves without running destructors, as a kill would, so nothing is
                        // tidied up and the lock goes only because the process does. Success here
                        // means killed as planned; failure below means that it ran to the end.
                        std::_Exit(EXIT_SUCCESS);
                    }
                    return makesAKeptName(call, name) ? each.refusal : 0;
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

            // Under each of its names.
            const auto kept = [&] {
                return std::ranges::count(contentsOf(folder) | std::views::values, "damaged");
            };
            // Between the link and the unlink the text stands under two names, so more than one is
            // allowed at this point, but never none.
            EXPECT_GE(kept(), 1);
            CaptureStderr();
            // The next start has to finish the work. Afterwards there is exactly one copy and no
            // aside name, whichever step the first game had reached. Killed before its first move,
            // the file is simply still save.json.
            FileStore(folder.path).read("save");
            EXPECT_THAT(GetCapturedStderr(), testing::Not(HasSubstr("in use")))
                << "the lock went with the game";
            EXPECT_EQ(kept(), 1);
            for (const auto& [name, text] : contentsOf(folder)) {
                EXPECT_THAT(name, testing::Not(HasSubstr(".aside")));
            }
        }
        // Pins the number of steps, so a new call in the sequence fails here and makes its author
        // look at what a kill before it would leave.
        EXPECT_EQ(moments, each.moments);
    }
}

TEST(FileStore, WhatAGameLeftWhileSettingAFileAsideIsKeptAtTheNextStart) {
    using Contents = std::map<std::string, std::string>;
    // Number 1 is taken from the beginning, so a leftover that needs a name must get number 2.
    const Contents before{{"save.json", "progress"}, {"save.json.damaged1", "damaged before"}};
    const std::string gone = "save.json.aside2000000000";
    const struct {
        const char* left;
        /// Leaves the file under a name of the game's own, and gives that name.
        std::function<std::string(const ScratchFolder&)> leave;
        const char* kept;  // as what it is said to be kept, if it is spoken of
        Contents after;
    } cases[] = {
        {"a game gone",
         [&](auto& folder) { return folder.write(gone, "damaged").filename(); },
         "save.json.damaged2",
         {{"save.json.damaged2", "damaged"}}},
        // Only the game that holds the lock sets a file aside, so whatever id it was left under,
        // that game has stopped: it may have had a live process's id in another pid namespace.
        {"a game of this one's id",
         [&](auto& folder) { return folder.write(asideName("save.json"), "damaged").filename(); },
         "save.json.damaged2",
         {{"save.json.damaged2", "damaged"}}},
        {"a game of a live process's id",
         [&](auto& folder) {
             const std::string name = "save.json.aside" + std::to_string(getppid());
             return folder.write(name, "damaged").filename();
         },
         "save.json.damaged2",
         {{"save.json.damaged2", "damaged"}}},
        {"a game stopped once the file was kept",
         [&](auto& folder) {
             // The leftover and number 1 are two names of one file, as after a stop between the
             // link and the unlink. The store must see that it is the same file and drop the extra
             // name, not keep it again as number 2.
             fs::create_hard_link(folder.path / "save.json.damaged1", folder.path / gone);
             return gone;
         },
         "save.json.damaged1",
         {}},
        {"a game stopped once the file was back",
         [&](auto& folder) {
             // Here the leftover is a second name of the file in use. Nothing is lost by removing
             // it, and nothing needs to be said.
             fs::create_hard_link(folder.path / "save.json", folder.path / gone);
             return gone;
         },
         nullptr,
         {}},
    };
    for (const auto& each : cases) {
        for (const bool renameCanRefuse : {true, false}) {
            SCOPED_TRACE(each.left);
            SCOPED_TRACE(renameCanRefuse ? "a rename that can refuse a name that is taken"
                                         : "only a new name can refuse it");
            const ScratchFolder folder;
            for (const auto& [name, text] : before) {
                folder.write(name, text);
            }
            // Evaluated before the renames are refused, so the leftover is in place when the store
            // opens and looks for such names.
            const fs::path left = folder.path / each.leave(folder);
            std::optional<RefusedRenames> nfs;
            if (!renameCanRefuse) {
                nfs.emplace(EINVAL);
            }
            CaptureStderr();
            EXPECT_EQ(FileStore(folder.path).read("save"), "progress");
            EXPECT_EQ(GetCapturedStderr(),
                      each.kept ? line("found " + left.string() +
                                       ": left by a game that stopped while it set it aside; it "
                                       "is kept as " +
                                       each.kept)
                                : "");
            Contents after = before;
            // Adds to what was there and replaces nothing, so the old files must be unchanged too.
            // The aside name is in neither map, which means that it has to be gone.
            after.insert(each.after.begin(), each.after.end());
            EXPECT_EQ(contentsOf(folder), after);
        }
    }
}

TEST(FileStore, TheSearchForAFreeNameEnds) {
    constexpr int MOST_KEPT = 1000;
    for (const bool inTheFolder : {true, false}) {
        SCOPED_TRACE(inTheFolder ? "every kept name is in the folder"
                                 : "every move says that its name is taken");
        const ScratchFolder folder;
        folder.write("save.json", "damaged");
        // Writes a thousand files only in the first turn; in the second the folder holds save.json
        // alone, and each move is told that its name is taken.
        for (int number = 1; inTheFolder && number <= MOST_KEPT; ++number) {
            folder.write("save.json.damaged" + std::to_string(number), "kept");
        }
        FileStore store(folder.path);
        int moves = 0;
        CaptureStderr();
        {
            // Up to far past the end, so that a search that does not end is still seen to fail.
            const Meanwhile taken([&](NameCall call, const fs::path&) {
                // Counts only the moves that refuse a taken name, so the final count gives the
                // number of names tried.
                const bool isMove = call == NameCall::RenameNoReplace;
                moves += isMove;
                return isMove && !inTheFolder && moves < 100 * MOST_KEPT ? EEXIST : 0;
            });
            store.setAside("save");
        }
        store.write("save", "fresh");
        EXPECT_EQ(GetCapturedStderr(),
                  line("cannot use or move " + (folder.path / "save.json").string() +
                       ": it is damaged; every name from save.json.damaged1 "
                       "to save.json.damaged1000 is taken; playing from the "
                       "defaults, and saving nothing over it"));
        // One try for each name from 1 to 1000 and then an end. More would mean that names are
        // tried twice or that the limit is not kept.
        EXPECT_EQ(moves, MOST_KEPT);
        EXPECT_EQ(folder.read("save.json"), "damaged");
    }
}

TEST(FileStore, AMessageQuotesWhatTheGameDidNotWriteOnItsOwnLine) {
    // If the message held these characters raw, a folder or a link could make it look like two
    // messages and clear the terminal.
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
        // The link leads nowhere in each case, so reading always ends in a message that names both
        // the link's path and its target. The case decides which of the two holds the strange
        // characters.
        fs::create_symlink(each.target, folder.path / each.folder / "save.json");
        FileStore store(folder.path / each.folder);
        CaptureStderr();
        EXPECT_EQ(store.read("save"), std::nullopt);
        const std::string said = GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr(each.shown));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        // The single newline at the end is the one control code allowed. Bytes from 0x7f up count
        // too, so the lone byte 0xe9, which is not valid UTF-8, has to be written out as text.
        EXPECT_EQ(std::ranges::count_if(said, [](unsigned char c) { return c < ' ' || c >= 0x7f; }),
                  1);
    }
}

TEST(FileStore, AFolderIsWrittenByOneGameAtATime) {
    const ScratchFolder folder;
    folder.write("save.json", "progress");
    folder.write("achievements.json", "{");
    // An optional, so that the lock can be given up in the middle of the test by destroying the
    // first store.
    std::optional<FileStore> first(std::in_place, folder.path);
    // As a game that stopped would leave them, for the one that holds the lock to clear away.
    folder.write("save.json.new2000000000", "half");
    // Written after the first store has opened, because opening would have cleared them away. The
    // second store has no lock, so it has to leave them alone: they could belong to a game that is
    // still running.
    const std::string aside = folder.write("save.json.aside2000000000", "damaged");
    const auto before = contentsOf(folder);

    CaptureStderr();
    {
        FileStore second(folder.path);
        EXPECT_EQ(second.read("save"), "progress");
        EXPECT_EQ(second.read("achievements"), "{");
        // Without the lock this may only stop the file's use. The message therefore says "cannot
        // use" and not that a move failed.
        second.setAside("achievements");
        second.write("save", "second's");
        second.write("settings", "second's");
    }
    // Two messages in all: one at the opening, and one for the damaged file. The two writes add
    // nothing, since the first line has already said that nothing is saved.
    EXPECT_EQ(GetCapturedStderr(),
              line(folder.path.string() +
                   " is in use by another game: playing from its progress, and saving nothing") +
                  line("cannot use " + (folder.path / "achievements.json").string() +
                       ": it is damaged; playing from the defaults, and saving nothing over it"));
    EXPECT_EQ(contentsOf(folder), before);

    // Lets go of the lock, so the third store becomes the one that clears the draft, keeps the
    // aside file and saves.
    first.reset();
    CaptureStderr();
    FileStore third(folder.path);
    EXPECT_EQ(third.read("save"), "progress");
    third.write("save", "third's");
    EXPECT_EQ(GetCapturedStderr(),
              line("found " + aside +
                   ": left by a game that stopped while it set it aside; it is kept as "
                   "save.json.damaged1"));
    EXPECT_EQ(contentsOf(folder), (std::map<std::string, std::string>{
                                      {"achievements.json", "{"},
                                      {"save.json", "third's"},
                                      {"save.json.damaged1", "damaged"},
                                  }));
}

TEST(FileStore, WhereNoLockCanBeHadTheGamePlaysFromTheFolderAndSavesNothing) {
    const ScratchFolder outside;
    const struct {
        const char* where;
        std::function<void(const fs::path& lock)> plant;
        std::string why;  // % for the lock's path
    } cases[] = {
        {"a link to a file at the lock's name",
         [&](const fs::path& lock) { fs::create_symlink(outside.write("theirs", "theirs"), lock); },
         "a link stands at %"},
        {"a link to nothing at the lock's name",
         [&](const fs::path& lock) { fs::create_symlink(outside.path / "nothing", lock); },
         "a link stands at %"},
        {"a folder at the lock's name", [](const fs::path& lock) { fs::create_directory(lock); },
         "a folder stands at %"},
        {"a pipe at the lock's name",
         [](const fs::path& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
         "% is not a regular file"},
        {"a file system that keeps no locks", [](const fs::path&) {}, "No locks available"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where);
        const ScratchFolder folder;
        const fs::path lock = folder.path / LOCK;
        // Planted before the store opens. Opening must not follow a link, or it would create or
        // lock a file elsewhere, and must not wait on a pipe that has no other end.
        each.plant(lock);
        folder.write("save.json", "progress");
        folder.write("save.json.new2000000000", "half");
        const auto before = contentsOf(folder);
        const fs::file_type lockType = fs::symlink_status(lock).type();
        std::optional<Refused> noLocks;
        // The path's own status is asked for, since a link to nothing counts as there. Only the
        // last case plants nothing, and only it has its lock call refused.
        if (!fs::exists(fs::symlink_status(lock))) {
            noLocks.emplace(RefusableCall::Flock, ENOLCK);
        }
        CaptureStderr();
        {
            FileStore store(folder.path);
            EXPECT_EQ(store.read("save"), "progress");
            store.write("save", "mine");
        }
        std::string why = each.why;
        // Puts the real path in the place of the mark, as the folder is not known when the table
        // is written.
        if (const auto at = why.find('%'); at != std::string::npos) {
            why.replace(at, 1, lock.string());
        }
        EXPECT_EQ(GetCapturedStderr(), line("cannot lock " + folder.path.string() + ": " + why +
                                            "; playing from its progress, and saving nothing"));
        // The half draft must still be there: without the lock it is not known whether its game
        // has stopped.
        EXPECT_EQ(contentsOf(folder), before);
        // Where only the locking failed, an ordinary lock file has been made and remains. In the
        // other cases the planted thing must not have been replaced.
        EXPECT_EQ(fs::symlink_status(lock).type(), noLocks ? fs::file_type::regular : lockType);
        // The file called "nothing" must not have come into being through the link. The one called
        // "theirs" stays from the first case on, as the outside folder is shared.
        EXPECT_EQ(namesIn(outside.path),
                  (fs::exists(outside.path / "theirs") ? std::set<std::string>{"theirs"}
                                                       : std::set<std::string>{}));
        if (fs::exists(outside.path / "theirs")) {
            EXPECT_EQ(outside.read("theirs"), "theirs");
        }
    }
}

TEST(FileStore, AFolderThatCannotBeMadeIsTriedAgainAtEachSave) {
    const ScratchFolder folder;
    // Permissions would not stop the superuser; a file in the folder's place stops anyone.
    const fs::path inTheWay = folder.write("data", "");
    const fs::path data = inTheWay / "morvane2";
    FileStore store(data);
    CaptureStderr();
    // Both saves fail, and both are reported: a folder that cannot be made does not stop later
    // attempts, unlike a file that must be left alone.
    store.write("save", "first");
    store.write("save", "second");
    fs::remove(inTheWay);
    // With the file gone the path can be made, so this save creates both levels, takes the lock
    // and goes through without a message.
    store.write("save", "third");
    const std::string cannot =
        line("cannot save " + (data / "save.json").string() + ": Not a directory");
    EXPECT_EQ(GetCapturedStderr(), cannot + cannot);
    CaptureStderr();
    // Opened while the first store still lives, so its complaint proves that the late save took
    // the lock as well. It may still read.
    FileStore second(data);
    EXPECT_THAT(GetCapturedStderr(), HasSubstr("is in use by another game"))
        << "the lock was taken with the save";
    EXPECT_EQ(second.read("save"), "third");
}

TEST(FileStore, KeepingTheModeNeverCostsASave) {
    const mode_t usual = umask(022);
    // Where fchmod is refused, the draft has only the mode that it was made with, less the umask:
    // 0666 becomes 0644, while 0600 and 0640 lose nothing. A private file thus never becomes
    // readable by others, and the save goes ahead.
    const struct {
        const char* what;
        fs::perms before;
        bool setAside;
        bool modesCanBeSet;
        fs::perms after;
    } cases[] = {
        {"a store wider than the umask, where no mode can be set", fs::perms(0666), false, false,
         fs::perms(0644)},
        {"a private store, where no mode can be set", fs::perms(0600), false, false,
         fs::perms(0600)},
        {"a private store set aside", fs::perms(0600), true, true, fs::perms(0600)},
        {"a store wider than the umask set aside", fs::perms(0666), true, true, fs::perms(0666)},
        {"a store that its group may read set aside, where no mode can be set", fs::perms(0640),
         true, false, fs::perms(0640)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const ScratchFolder folder;
        fs::permissions(folder.write("save.json", "old"), each.before);
        FileStore store(folder.path);
        std::optional<Refused> noModes;
        if (!each.modesCanBeSet) {
            noModes.emplace(RefusableCall::Fchmod, EPERM);
        }
        CaptureStderr();
        if (each.setAside) {
            // Once the file has moved away there is none left to take the mode from, so the store
            // has to remember it for the next save.
            store.setAside("save");
        }
        store.write("save", "new");
        const std::string said = GetCapturedStderr();
        // The one message allowed is about the setting aside; a mode that could not be kept is
        // passed over in silence.
        EXPECT_EQ(std::ranges::count(said, '\n'), each.setAside ? 1 : 0) << said;
        EXPECT_EQ(folder.read("save.json"), "new");
        EXPECT_EQ(fs::status(folder.path / "save.json").permissions(), each.after);
    }
    umask(usual);
}

TEST(FileStore, WithNeitherASafeRenameNorLinksADamagedStoreIsKeptAndTheWinSaved) {
    const ScratchFolder folder;
    folder.write("save.json", "damaged");
    const std::string file = (folder.path / "save.json").string();
    {
        FileStore store(folder.path);
        const RefusedRenames nfs(EINVAL);
        // With links refused as well, the file goes to its aside name and then, by a plain rename,
        // to number 1. The save that follows must work, or what was won would be lost for the sake
        // of a damaged file.
        const Meanwhile noLinks(
            [](NameCall call, const fs::path&) { return call == NameCall::Link ? EPERM : 0; });
        CaptureStderr();
        store.setAside("save");
        store.write("save", "won");
        EXPECT_EQ(GetCapturedStderr(),
                  line("cannot use " + file +
                       ": it is damaged; starting afresh; it is kept as save.json.damaged1"));
    }
    CaptureStderr();
    EXPECT_EQ(FileStore(folder.path).read("save"), "won");
    // No aside name or draft was left, so a new store finds nothing to finish. The first one is
    // out of scope, so it does not find the lock taken either.
    EXPECT_EQ(GetCapturedStderr(), "") << "the next start has nothing to say";
    EXPECT_EQ(contentsOf(folder), (std::map<std::string, std::string>{
                                      {"save.json", "won"}, {"save.json.damaged1", "damaged"}}));
}

TEST(FileStore, ASetAsideThatFindsNothingThereGoesOnSaving) {
    for (const bool takenAwayMeanwhile : {false, true}) {
        for (const bool renameCanRefuse : {true, false}) {
            SCOPED_TRACE(takenAwayMeanwhile ? "taken away meanwhile" : "never there");
            SCOPED_TRACE(renameCanRefuse ? "a rename that can refuse a name that is taken"
                                         : "only a new name can refuse it");
            const ScratchFolder folder;
            if (takenAwayMeanwhile) {
                folder.write("save.json", "damaged");
            }
            FileStore store(folder.path);
            std::optional<RefusedRenames> nfs;
            if (!renameCanRefuse) {
                nfs.emplace(EINVAL);
            }
            CaptureStderr();
            {
                // Removes the file before each call on a name, so it disappears after the store
                // has opened but before the first move. Removing it again is harmless, as
                // fs::remove() only returns false when nothing is there.
                const Meanwhile takenAway([&](NameCall, const fs::path&) {
                    fs::remove(folder.path / "save.json");
                    return 0;
                });
                store.setAside("save");
            }
            // No damaged text is at stake when there is no file, so the store must neither
            // complain nor hold back later saves, and no empty numbered name may appear.
            store.write("save", "fresh");
            EXPECT_EQ(GetCapturedStderr(), "");
            EXPECT_EQ(contentsOf(folder),
                      (std::map<std::string, std::string>{{"save.json", "fresh"}}));
        }
    }
}

}  // namespace
}  // namespace morvane
