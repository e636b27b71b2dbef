// As if another program were at work in the same folder, which takes a name the moment before this
// process moves or links a file to it, or the folder were on a file system that refuses a rename.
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

/// While it lives, every rename that must not replace what is there fails with `error`: EINVAL
/// where the file system cannot promise that, as NFS cannot, EROFS where it is read-only.
class RefusedRenames {
public:
    explicit RefusedRenames(int error);
    RefusedRenames(const RefusedRenames&) = delete;
    ~RefusedRenames();
};

}  // namespace morvane
