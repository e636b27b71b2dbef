#include "engine/assets/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvane {
namespace {

constexpr std::size_t BLOCK = std::size_t{64} * 1024;  // bytes

class Handle {
public:
    explicit Handle(int handle) : handle(handle) {}
    Handle(const Handle&) = delete;
    ~Handle() {
        if (handle >= 0) {
            close(handle);
        }
    }
    int handle;
};

FileContents unusable(std::string problem) {
    return {.outcome = FileContents::Outcome::Unusable, .problem = std::move(problem)};
}

FileContents unreadable(int error) {
    return {.outcome = FileContents::Outcome::Unreadable, .problem = std::strerror(error)};
}

/// Why a name that is there could not be opened: it is no regular file (a socket, a pipe without
/// the right to it, a loop of links), or the file itself could not be had just now.
FileContents whyNotOpened(const std::filesystem::path& file, int error) {
    struct stat status {};
    const bool found = stat(file.c_str(), &status) == 0;
    if ((found && !S_ISREG(status.st_mode)) || (!found && errno == ELOOP)) {
        return unusable("not a regular file");
    }
    return unreadable(error);
}

/// A link whose file is not there, on a drive not mounted yet say, may lead to it again later.
FileContents missingOrLinkToNothing(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) {
        return {.outcome = FileContents::Outcome::Missing, .problem = "no such file"};
    }
    return {.outcome = FileContents::Outcome::Unreadable,
            .problem = "a link to " + target.string() + ", which is not there"};
}

}  // namespace

FileContents readRegularFile(const std::filesystem::path& file, std::size_t largest) {
    // Opening a pipe for reading would wait for a writer, and so would a terminal for its line.
    const Handle opened(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.handle < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return missingOrLinkToNothing(file);
        }
        return whyNotOpened(file, error);
    }
    struct stat status {};
    if (fstat(opened.handle, &status) != 0) {
        return unreadable(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return unusable("not a regular file");
    }
    const auto tooLarge = [&] {
        return unusable("larger than " + std::to_string(largest) + " bytes");
    };
    if (static_cast<std::size_t>(status.st_size) > largest) {
        return tooLarge();
    }

    FileContents contents;
    contents.text.reserve(static_cast<std::size_t>(status.st_size));
    char block[BLOCK];
    // The file may grow while it is read, so the limit is kept here too.
    while (true) {
        const ssize_t size = read(opened.handle, block, sizeof block);
        if (size < 0 && errno == EINTR) {
            continue;
        }
        if (size < 0) {
            return unreadable(errno);
        }
        if (size == 0) {
            return contents;
        }
        if (static_cast<std::size_t>(size) > largest - contents.text.size()) {
            return tooLarge();
        }
        contents.text.append(block, static_cast<std::size_t>(size));
    }
}

}  // namespace morvane
