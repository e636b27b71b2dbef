// A store that keeps each document as a JSON file in one folder, which one game writes at a time.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/platform/store.h"

namespace morvane {

/// Failures go to standard error, a line each, and never cost the file that is there.
///
/// While it lives, the store holds a lock on its folder, which the kernel lets go however the
/// game ends. A store that cannot have it, because another game holds it, plays from what it reads
/// and leaves the folder as it is; it says so once, when it is made. A second store on the same
/// folder is another game, in this process too.
class FileStore : public Store {
public:
    /// Makes the folder and takes its lock.
    explicit FileStore(std::filesystem::path folder);
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;
    ~FileStore() override;

    /// The game's folder among the user's data, by the XDG rules.
    static std::filesystem::path defaultFolder();

    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, const std::string& text) override;
    void setAside(const std::string& name) override;

private:
    enum class Lock {
        Held,
        /// Another game holds it.
        TakenByAnother,
        /// The folder cannot have one: a link or a folder at its name, or a file system that
        /// keeps no locks.
        Unavailable,
        /// The folder cannot hold its file now, so it cannot hold a save either: it is asked for
        /// again at each change.
        NotYet,
    };

    std::filesystem::path fileOf(const std::string& name) const;
    void takeLock();
    /// Whether this game may change the folder, taking the lock first where it is yet to be had.
    bool mayChange();
    void moveAside(const std::string& name, const std::string& problem);
    /// Removes the drafts of games that were killed while they saved, and sets aside what games
    /// killed while they set the file aside left under their own names.
    void clearUpAfterGamesThatStopped(const std::filesystem::path& file);
    /// Keeps every save away from the document's file while the game runs, and says so once.
    void leaveAlone(const std::string& name, const char* what, const std::string& problem);

    std::filesystem::path folder;
    int lockHandle = -1;
    Lock lock = Lock::NotYet;
    /// What stands in the way of the lock, unless it is held.
    std::string whyNoLock;
    /// Documents whose files are left as they are while the game runs: they could not be read, or
    /// could neither be used nor be moved out of the way. That is said once, when it is found, and
    /// every later read or save of them is left undone without a word.
    std::set<std::string, std::less<>> untouchable;
    /// The permission bits of each document's file that was set aside, for the fresh one.
    std::map<std::string, mode_t, std::less<>> modeSetAside;
};

}  // namespace morvane
