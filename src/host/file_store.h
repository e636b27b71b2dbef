// A store that keeps each document as a JSON file in one folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/store.h"

namespace morvane {

/// Failures go to standard error, a line each, and never cost the file that is there.
class FileStore : public Store {
public:
    /// The folder is made when it is first written to.
    explicit FileStore(std::filesystem::path folder) : folder(std::move(folder)) {}

    /// The game's folder among the user's data, by the XDG rules.
    static std::filesystem::path defaultFolder();

    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, const std::string& text) override;
    void setAside(const std::string& name) override;

private:
    std::filesystem::path fileOf(const std::string& name) const;
    void moveAside(const std::string& name, const std::string& problem);
    /// Removes the drafts of games that were killed while they saved, and sets aside what games
    /// killed while they set the file aside left under their own names.
    void clearUpAfterGamesThatStopped(const std::filesystem::path& file);
    /// Keeps every save away from the document's file while the game runs, and says so once.
    void leaveAlone(const std::string& name, const char* what, const std::string& problem);

    std::filesystem::path folder;
    /// Documents whose files are left as they are while the game runs: they could not be read, or
    /// could neither be used nor be moved out of the way. That is said once, when it is found, and
    /// every later read or save of them is left undone without a word.
    std::set<std::string, std::less<>> untouchable;
};

}  // namespace morvane
