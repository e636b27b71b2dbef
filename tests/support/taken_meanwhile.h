// As if another program were at work in the same folder: it takes a name the moment before this
// process moves or links a file to it, saves a file, or makes a call fail, as a file system that
// refuses a rename does.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace morvane {

/// A call by which this process gives a file a name, or takes a name away.
enum class NameCall { Rename, RenameNoReplace, Link, Unlink };

/// While it lives, `before` runs the moment before each such call, with the name that the call
/// makes or removes. It gives the errno that the call is to fail with, or 0 to let it go. What
/// `before` does to the folder itself goes straight through.
class Meanwhile {
public:
    using Before = std::function<int(NameCall call, const std::filesystem::path& name)>;
    explicit Meanwhile(Before before);
    Meanwhile(const Meanwhile&) = delete;
    ~Meanwhile();

private:
    Before before;
};

/// While it lives, the first rename or link to `name` finds a file with `text` there already.
class TakenMeanwhile {
public:
    TakenMeanwhile(std::filesystem::path name, std::string text);

    /// Whether a move or link to the name came.
    bool came() const { return hasCome; }

private:
    bool hasCome = false;
    Meanwhile taker;
};

/// While it lives, every rename that must not replace what is there fails with `error`: EINVAL
/// where the file system cannot promise that, as NFS cannot, EROFS where it is read-only.
class RefusedRenames {
public:
    explicit RefusedRenames(int error);

private:
    Meanwhile refuser;
};

/// Writes `text` to a new file of that name, as another program would.
void writeAsAnotherProgram(const std::filesystem::path& name, const std::string& text);

}  // namespace morvane
