// As if another program were at work in the same folder: it takes a name the moment before this
// process moves or links a file to it, and its file system may not refuse a name that is taken
// while renaming, as NFS does not.
#pragma once

#include <filesystem>
#include <string>

namespace morvane {

/// While it lives, the first rename or link to `name` finds a file with `text` there already.
class TakenMeanwhile {
public:
    TakenMeanwhile(std::filesystem::path name, std::string text);
    TakenMeanwhile(const TakenMeanwhile&) = delete;
    ~TakenMeanwhile();

    /// Whether a move or link to the name came.
    bool came() const;
};

/// While it lives, a rename that must not replace what is there fails as on a file system that
/// cannot promise it.
class NoRenameWithoutReplacing {
public:
    NoRenameWithoutReplacing();
    NoRenameWithoutReplacing(const NoRenameWithoutReplacing&) = delete;
    ~NoRenameWithoutReplacing();
};

}  // namespace morvane
