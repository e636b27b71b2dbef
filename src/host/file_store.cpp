#include "host/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/assets/regular_file.h"
#include "engine/text/printable.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

/// A draft's name is the file's, this, and the id of the process that writes it, which keeps two
/// running games out of each other's way.
constexpr const char* DRAFT_SUFFIX = ".new";

/// About 80 times a full store: whatever is larger was never written by the game.
constexpr std::size_t LARGEST_DOCUMENT = 1024 * 1024;  // bytes

void report(const char* what, const fs::path& file, const std::string& detail) {
    sayOnStandardError("morvane2", std::string(what) + " " + file.string() + ": " + detail);
}

/// A file made new, so that nothing planted at its name, a link or a second name of another file,
/// is ever written through; -1 if that cannot be.
int makeNew(const fs::path& path) {
    constexpr int NEW_FILE = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int handle = open(path.c_str(), NEW_FILE, 0666);
    // Left over, or planted: only the name goes, never what it leads to.
    if (handle < 0 && errno == EEXIST && unlink(path.c_str()) == 0) {
        handle = open(path.c_str(), NEW_FILE, 0666);
    }
    return handle;
}

bool writeAll(int handle, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t size = ::write(handle, text.data() + written, text.size() - written);
        if (size > 0) {
            written += static_cast<std::size_t>(size);
        } else if (size == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool writeSynced(const fs::path& path, const std::string& text) {
    const int handle = makeNew(path);
    if (handle < 0) {
        return false;
    }
    if (!writeAll(handle, text) || fsync(handle) != 0) {
        const int error = errno;  // the one to report, not close's
        close(handle);
        errno = error;
        return false;
    }
    return close(handle) == 0;
}

/// Makes a renaming inside the folder last through a power cut.
void syncFolder(const fs::path& folder) {
    if (const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); handle >= 0) {
        fsync(handle);
        close(handle);
    }
}

/// Gives `from` the name `to` only if no file has it, a link that leads nowhere included; false
/// with errno set if not.
bool moveToFreeName(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot promise that while renaming, such as NFS, still makes a second
    // name only where none is. A link is given the name, not what it leads to.
    if (link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    if (unlink(from.c_str()) != 0) {
        const int error = errno;
        unlink(to.c_str());
        errno = error;
        return false;
    }
    return true;
}

/// Removes the drafts of games that were killed while they saved.
void removeAbandonedDrafts(const fs::path& file) {
    const std::string prefix = file.filename().string() + DRAFT_SUFFIX;
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        const char* nameEnd = name.data() + name.size();
        pid_t writer = 0;
        if (name.starts_with(prefix) &&
            std::from_chars(name.data() + prefix.size(), nameEnd, writer).ptr == nameEnd &&
            writer > 0 && kill(writer, 0) != 0 && errno == ESRCH) {
            unlink(entry->path().c_str());
        }
    }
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
    removeAbandonedDrafts(fileOf(name));
    FileContents contents = readRegularFile(fileOf(name), LARGEST_DOCUMENT);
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
    if (writeSynced(draft, text) && std::rename(draft.c_str(), file.c_str()) == 0) {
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
    fs::path kept;
    int number = 0;
    bool moved = false;
    // Another program may make a file of the next name at any time, so the move itself refuses a
    // name that is taken.
    do {
        kept = file.string() + ".damaged" + std::to_string(++number);
        moved = moveToFreeName(file, kept);
    } while (!moved && errno == EEXIST);

    if (!moved) {
        leaveAlone(name, "cannot use or move", problem + "; " + std::strerror(errno));
    } else {
        report("cannot use", file,
               problem + "; starting afresh; it is kept as " + kept.filename().string());
    }
}

void FileStore::leaveAlone(const std::string& name, const char* what, const std::string& problem) {
    untouchable.insert(name);
    report(what, fileOf(name), problem + "; playing from the defaults, and saving nothing over it");
}

}  // namespace morvane
