#include "host/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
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

/// The file in the folder that the game holds a lock on while it runs. It is never written nor
/// removed: only the lock on it says anything.
constexpr const char* LOCK_NAME = "lock";

/// A draft's name is the file's, this, and the id of the process that writes it. Only the game that
/// holds the lock makes one, so whatever has such a name when it starts was left by a game that
/// stopped, whatever its id, in any pid namespace or on any machine.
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
    sayOnStandardError(std::string(what) + " " + file.string() + ": " + detail);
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

/// Gives back the bits that the umask took from `mode`. `open` gives a file no bit that `mode` has
/// not, so where that is refused the draft is saved as it is, never readable by more than `mode`
/// lets.
void widenTo(int handle, mode_t mode) {
    struct stat status {};
    if (fstat(handle, &status) == 0 && (status.st_mode & PERMISSIONS) != mode) {
        fchmod(handle, mode);
    }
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
    if (mode) {
        widenTo(handle, *mode);
    }
    if (!writeAll(handle, text) || fsync(handle) != 0) {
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

/// The same for a regular file alone, not through a link: what a link leads to, a device say, is
/// no store's.
std::optional<mode_t> modeOfRegularFile(const fs::path& file) {
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return status.st_mode & PERMISSIONS;
}

/// Whether anything at all has the name, a link that leads nowhere included.
bool isTaken(const fs::path& name) {
    struct stat status {};
    return lstat(name.c_str(), &status) == 0 || errno != ENOENT;
}

/// Makes a renaming inside the folder last through a power cut.
void syncFolder(const fs::path& folder) {
    if (const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); handle >= 0) {
        fsync(handle);
        close(handle);
    }
}

/// The names beside `file` that end in `suffix` and the id of a game.
std::vector<fs::path> leftBehind(const fs::path& file, const char* suffix) {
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
            game > 0) {
            found.push_back(entry->path());
        }
    }
    return found;
}

/// Whether the two names are of one file.
bool areOneFile(const fs::path& one, const fs::path& other) {
    struct stat first {};
    struct stat second {};
    return lstat(one.c_str(), &first) == 0 && lstat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

/// The numbered name under which `aside` is kept already, if any: the game that gave it was
/// stopped before it could remove its own name.
std::optional<fs::path> keptAlready(const fs::path& file, const fs::path& aside) {
    const std::string prefix = file.filename().string() + ".damaged";
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix) &&
            areOneFile(entry->path(), aside)) {
            return entry->path();
        }
    }
    return std::nullopt;
}

/// Where a file went when it was set aside, or why it is where it was.
struct Moved {
    std::optional<fs::path> to;
    std::string problem;
    int error = 0;
};

Moved notMoved(int error) {
    return {.problem = std::strerror(error), .error = error};
}

/// A file system that makes no second name for a file, as FAT and many a shared or FUSE folder.
bool hasNoLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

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

/// Gives `own`, a name of the game's own for the file, the first of the file's numbered names
/// that a look finds free. Only the game that holds the folder's lock gives out these names, so
/// the look and the rename need not be one call.
std::optional<fs::path> renameToFreeName(const fs::path& file, const fs::path& own, int& error) {
    return firstFreeName(file, error, [&](const fs::path& to) {
        if (struct stat status{}; lstat(to.c_str(), &status) == 0) {
            errno = EEXIST;
            return false;
        }
        return errno == ENOENT && rename(own.c_str(), to.c_str()) == 0;
    });
}

/// Puts the file back under the store's name, unless something has been saved there meanwhile.
bool putBack(const fs::path& own, const fs::path& file) {
    if (link(own.c_str(), file.c_str()) == 0) {
        // Should this fail, the file only keeps a second name, which the next start sets aside.
        unlink(own.c_str());
        return true;
    }
    return hasNoLinks(errno) && !isTaken(file) && rename(own.c_str(), file.c_str()) == 0;
}

/// The same as `moveToFreeName`, on a file system that cannot promise a rename that replaces
/// nothing, as NFS cannot. A second name is still made only where none is. Nothing but the game's
/// own name is ever removed, so a store that another program saves meanwhile is safe, and a kill
/// at any moment leaves the file under some name.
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
            return notMoved(errno);
        }
    }
    int error = 0;
    if (auto to = firstFreeName(
            file, error, [&](const fs::path& to) { return link(own.c_str(), to.c_str()) == 0; })) {
        // Should this fail, the file only keeps a second name, which the next start sees is kept.
        unlink(own.c_str());
        return {.to = std::move(to)};
    }
    if (hasNoLinks(error)) {
        if (auto to = renameToFreeName(file, own, error)) {
            return {.to = std::move(to)};
        }
    }
    if (own == from || putBack(own, file)) {
        return {.problem = whyNoFreeName(file, error), .error = error};
    }
    // It waits under the game's own name for the next start, and the store's name is free.
    return {.to = std::move(own)};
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
    return {.problem = whyNoFreeName(file, error), .error = error};
}

}  // namespace

FileStore::FileStore(fs::path folder) : folder(std::move(folder)) {
    takeLock();
}

FileStore::~FileStore() {
    if (lockHandle >= 0) {
        close(lockHandle);
    }
}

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

void FileStore::takeLock() {
    std::error_code cannotMake;
    fs::create_directories(folder, cannotMake);
    const fs::path file = folder / LOCK_NAME;
    // Not blocking, in case a pipe has been put at its name.
    lockHandle = open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (lockHandle < 0) {
        const int error = errno;
        if (error != ELOOP && error != EISDIR && error != ENXIO) {
            whyNoLock = std::strerror(cannotMake ? cannotMake.value() : error);
            return;
        }
        lock = Lock::Unavailable;
        whyNoLock = std::string(error == ELOOP    ? "a link"
                                : error == EISDIR ? "a folder"
                                                  : "a socket") +
                    " stands at " + file.string();
    } else if (struct stat status{}; fstat(lockHandle, &status) != 0 || !S_ISREG(status.st_mode)) {
        lock = Lock::Unavailable;
        whyNoLock = file.string() + " is not a regular file";
    } else {
        int locked = 0;
        do {
            locked = flock(lockHandle, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked == 0) {
            lock = Lock::Held;
            return;
        }
        lock = errno == EWOULDBLOCK ? Lock::TakenByAnother : Lock::Unavailable;
        whyNoLock = std::strerror(errno);
    }
    if (lockHandle >= 0) {
        close(lockHandle);
        lockHandle = -1;
    }
    constexpr const char* SAVING_NOTHING = "playing from its progress, and saving nothing";
    if (lock == Lock::TakenByAnother) {
        sayOnStandardError(folder.string() + " is in use by another game: " + SAVING_NOTHING);
    } else {
        report("cannot lock", folder, whyNoLock + "; " + SAVING_NOTHING);
    }
}

bool FileStore::mayChange() {
    if (lock == Lock::NotYet) {
        takeLock();
    }
    return lock == Lock::Held;
}

std::optional<std::string> FileStore::read(const std::string& name) {
    // Said once, when it was found.
    if (untouchable.contains(name)) {
        return std::nullopt;
    }
    const fs::path file = fileOf(name);
    if (mayChange()) {
        clearUpAfterGamesThatStopped(file);
    }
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
    if (!mayChange()) {
        // Without the lock, whatever stands in its way was said once already.
        if (lock == Lock::NotYet) {
            report("cannot save", file, whyNoLock);
        }
        return;
    }
    std::error_code ignored;  // the write then fails too, and says why
    fs::create_directories(folder, ignored);

    std::optional<mode_t> mode = modeOf(file);
    if (const auto setAside = modeSetAside.find(name); !mode && setAside != modeSetAside.end()) {
        mode = setAside->second;
    }
    const fs::path draft = file.string() + DRAFT_SUFFIX + std::to_string(getpid());
    if (writeSynced(draft, text, mode) && std::rename(draft.c_str(), file.c_str()) == 0) {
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
    if (!mayChange()) {
        if (lock == Lock::NotYet) {
            leaveAlone(name, "cannot use or move", problem + "; " + whyNoLock);
        } else {
            leaveAlone(name, "cannot use", problem);
        }
        return;
    }
    const fs::path file = fileOf(name);
    const std::optional<mode_t> mode = modeOfRegularFile(file);
    Moved moved = moveToFreeName(file, file);
    // Taken away before it could be moved: look again, and start afresh if the name is still
    // free.
    constexpr int MOST_LOOKS = 2;
    for (int look = 0; moved.error == ENOENT && look < MOST_LOOKS; ++look) {
        if (!isTaken(file)) {
            return;
        }
        moved = moveToFreeName(file, file);
    }
    if (moved.to) {
        if (mode) {
            modeSetAside[name] = *mode;
        }
        report("cannot use", file,
               problem + "; starting afresh; it is kept as " + moved.to->filename().string());
    } else {
        leaveAlone(name, "cannot use or move", problem + "; " + moved.problem);
    }
}

void FileStore::clearUpAfterGamesThatStopped(const fs::path& file) {
    for (const fs::path& draft : leftBehind(file, DRAFT_SUFFIX)) {
        unlink(draft.c_str());
    }
    // Each was on its way to being set aside.
    for (const fs::path& aside : leftBehind(file, ASIDE_SUFFIX)) {
        // It was put back, and is the store again.
        if (areOneFile(aside, file)) {
            unlink(aside.c_str());
            continue;
        }
        constexpr const char* WHAT = "left by a game that stopped while it set it aside";
        Moved moved;
        if (auto kept = keptAlready(file, aside)) {
            unlink(aside.c_str());
            moved.to = std::move(kept);
        } else {
            moved = moveToFreeName(file, aside);
        }
        if (moved.to) {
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
