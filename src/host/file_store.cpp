#include "host/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/assets/regular_file.h"
#include "engine/text/printable.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

/// A draft's name is the file's, this, and the id of the process that writes it, which keeps two
/// running games out of each other's way.
constexpr const char* DRAFT_SUFFIX = ".new";
/// The same for the name that a file has for a moment while it is set aside, where a rename cannot
/// refuse a name that is taken.
constexpr const char* ASIDE_SUFFIX = ".aside";

/// Files set aside are numbered from 1, and the search for a free number ends here: more than a
/// player would ever keep, and quickly tried.
constexpr int MOST_KEPT = 1000;

/// About 80 times a full store: whatever is larger was never written by the game.
constexpr std::size_t LARGEST_DOCUMENT = std::size_t{1024} * 1024;  // bytes

constexpr mode_t PERMISSIONS = 0777;

void report(const char* what, const fs::path& file, const std::string& detail) {
    sayOnStandardError("morvane2", std::string(what) + " " + file.string() + ": " + detail);
}

/// A file made new with `mode`, so that nothing planted at its name, a link or a second name of
/// another file, is ever written through; -1 if that cannot be.
int makeNew(const fs::path& path, mode_t mode) {
    constexpr int NEW_FILE = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int handle = open(path.c_str(), NEW_FILE, mode);
    // Left over, or planted: only the name goes, never what it leads to.
    if (handle < 0 && errno == EEXIST && unlink(path.c_str()) == 0) {
        handle = open(path.c_str(), NEW_FILE, mode);
    }
    return handle;
}

/// The file's mode once the umask has had its say: `open` takes no bits that it masks.
bool keepsMode(int handle, mode_t mode) {
    struct stat status {};
    if (fstat(handle, &status) != 0) {
        return false;
    }
    return (status.st_mode & PERMISSIONS) == mode || fchmod(handle, mode) == 0;
}

bool writeAll(int handle, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t size = ::write(handle, text.data() + written, text.size() - written);
        if (size > 0) {
            written += static_cast<std::size_t>(size);
        } else if (size == 0) {
            errno = EIO;  // a write that takes nothing says no why
            return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

/// Writes a draft of its own `mode`, or of the umask's if there is none.
bool writeSynced(const fs::path& path, const std::string& text, std::optional<mode_t> mode) {
    const int handle = makeNew(path, mode.value_or(0666));
    if (handle < 0) {
        return false;
    }
    if ((mode && !keepsMode(handle, *mode)) || !writeAll(handle, text) || fsync(handle) != 0) {
        const int error = errno;  // the one to report, not close's
        close(handle);
        errno = error;
        return false;
    }
    return close(handle) == 0;
}

/// The permission bits of the file that a save replaces, through a link; none if there is no file.
std::optional<mode_t> modeOf(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status.st_mode & PERMISSIONS;
}

/// Makes a renaming inside the folder last through a power cut.
void syncFolder(const fs::path& folder) {
    if (const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); handle >= 0) {
        fsync(handle);
        close(handle);
    }
}

/// The names beside `file` that end in `suffix` and the id of a game that is gone. A game that
/// stopped under the same id as this one is gone too, if `thisGameIsGone`.
std::vector<fs::path> leftBehind(const fs::path& file, const char* suffix, bool thisGameIsGone) {
    const std::string prefix = file.filename().string() + suffix;
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        const char* nameEnd = name.data() + name.size();
        pid_t game = 0;
        if (name.starts_with(prefix) &&
            std::from_chars(name.data() + prefix.size(), nameEnd, game).ptr == nameEnd &&
            game > 0 &&
            ((thisGameIsGone && game == getpid()) || (kill(game, 0) != 0 && errno == ESRCH))) {
            found.push_back(entry->path());
        }
    }
    return found;
}

/// Where a file went when it was set aside, or why it is where it was.
struct Moved {
    std::optional<fs::path> to;
    std::string problem;
};

/// The first of the file's numbered names that `take` gives it, or none, with `error` set. `take`
/// fails with EEXIST where the name is taken.
std::optional<fs::path> firstFreeName(const fs::path& file, int& error,
                                      const std::function<bool(const fs::path&)>& take) {
    for (int number = 1; number <= MOST_KEPT; ++number) {
        fs::path kept = file.string() + ".damaged" + std::to_string(number);
        if (take(kept)) {
            return kept;
        }
        error = errno;
        if (error != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

std::string whyNoFreeName(const fs::path& file, int error) {
    if (error == EEXIST) {
        const std::string name = file.filename().string() + ".damaged";
        return "every name from " + name + "1 to " + name + std::to_string(MOST_KEPT) + " is taken";
    }
    return std::strerror(error);
}

/// The same as `moveToFreeName`, on a file system that cannot promise a rename that replaces
/// nothing, as NFS cannot. A second name is still made only where none is. Nothing but the game's
/// own name is ever removed, so a store that another game saves meanwhile is safe, and a kill at
/// any moment leaves the file under some name.
Moved moveByLinks(const fs::path& file, const fs::path& from) {
    fs::path own = from;
    if (from == file) {
        own = file.string() + ASIDE_SUFFIX + std::to_string(getpid());
        struct stat status {};
        if (lstat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            return {.problem = "a folder cannot be set aside on this file system"};
        }
        // Left by a game of the same id that stopped, and not set aside yet.
        if (lstat(own.c_str(), &status) == 0) {
            return {.problem = own.filename().string() + " is still to be set aside"};
        }
        // The first call frees the file's name, so that whatever is saved there from now on
        // stays.
        if (rename(file.c_str(), own.c_str()) != 0) {
            return {.problem = std::strerror(errno)};
        }
    }
    int error = 0;
    if (auto to = firstFreeName(
            file, error, [&](const fs::path& to) { return link(own.c_str(), to.c_str()) == 0; })) {
        // Should this fail, the file only keeps a second name, which the next start sets aside.
        unlink(own.c_str());
        return {.to = std::move(to)};
    }
    // Back under the store's name, unless a file has been saved there meanwhile: then it waits
    // under the game's own name for the next start.
    if (own != from && link(own.c_str(), file.c_str()) == 0) {
        unlink(own.c_str());
    }
    return {.problem = whyNoFreeName(file, error)};
}

/// Gives `from`, which is `file` or a name of the game's own for it, the first of the file's
/// numbered names that nothing has, a link that leads nowhere included.
Moved moveToFreeName(const fs::path& file, const fs::path& from) {
    int error = 0;
    // Another program may make a file of the next name at any time, so the move itself refuses a
    // name that is taken.
    if (auto to = firstFreeName(file, error, [&](const fs::path& to) {
            return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
        })) {
        return {.to = std::move(to)};
    }
    if (error == EINVAL || error == ENOSYS) {
        return moveByLinks(file, from);
    }
    return {.problem = whyNoFreeName(file, error)};
}

}  // namespace

fs::path FileStore::defaultFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute()) {
        return fs::path(data) / "morvane2";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/morvane2";
}

fs::path FileStore::fileOf(const std::string& name) const {
    return folder / (name + ".json");
}

std::optional<std::string> FileStore::read(const std::string& name) {
    // Said once, when it was found.
    if (untouchable.contains(name)) {
        return std::nullopt;
    }
    const fs::path file = fileOf(name);
    clearUpAfterGamesThatStopped(file);
    FileContents contents = readRegularFile(file, LARGEST_DOCUMENT);
    switch (contents.outcome) {
        case FileContents::Outcome::Read:
            return std::move(contents.text);
        case FileContents::Outcome::Missing:
            break;
        case FileContents::Outcome::Unusable:
            moveAside(name, contents.problem);
            break;
        case FileContents::Outcome::Unreadable:
            // The progress in it may be whole: play from the defaults, and keep it for the next
            // run.
            leaveAlone(name, "cannot read", contents.problem);
            break;
    }
    return std::nullopt;
}

void FileStore::write(const std::string& name, const std::string& text) {
    if (untouchable.contains(name)) {
        return;
    }
    const fs::path file = fileOf(name);
    std::error_code ignored;  // the write then fails too, and says why
    fs::create_directories(folder, ignored);

    const fs::path draft = file.string() + DRAFT_SUFFIX + std::to_string(getpid());
    if (writeSynced(draft, text, modeOf(file)) && std::rename(draft.c_str(), file.c_str()) == 0) {
        syncFolder(folder);
    } else {
        report("cannot save", file, std::strerror(errno));
        unlink(draft.c_str());
    }
}

void FileStore::setAside(const std::string& name) {
    moveAside(name, "it is damaged");
}

void FileStore::moveAside(const std::string& name, const std::string& problem) {
    const fs::path file = fileOf(name);
    if (const Moved moved = moveToFreeName(file, file); moved.to) {
        report("cannot use", file,
               problem + "; starting afresh; it is kept as " + moved.to->filename().string());
    } else {
        leaveAlone(name, "cannot use or move", problem + "; " + moved.problem);
    }
}

void FileStore::clearUpAfterGamesThatStopped(const fs::path& file) {
    for (const fs::path& draft : leftBehind(file, DRAFT_SUFFIX, false)) {
        unlink(draft.c_str());
    }
    // Each was on its way to being set aside.
    for (const fs::path& aside : leftBehind(file, ASIDE_SUFFIX, true)) {
        constexpr const char* WHAT = "left by a game that stopped while it set it aside";
        if (const Moved moved = moveToFreeName(file, aside); moved.to) {
            report("found", aside,
                   std::string(WHAT) + "; it is kept as " + moved.to->filename().string());
        } else {
            report("cannot move", aside, std::string(WHAT) + "; " + moved.problem);
        }
    }
}

void FileStore::leaveAlone(const std::string& name, const char* what, const std::string& problem) {
    untouchable.insert(name);
    report(what, fileOf(name), problem + "; playing from the defaults, and saving nothing over it");
}

}  // namespace morvane
