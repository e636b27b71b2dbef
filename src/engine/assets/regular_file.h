// Reads a whole file, and never waits on a name that stands for something else: a pipe, a
// device or a socket is refused at once, and so is a file larger than its reader can use.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace morvane {

struct FileContents {
    enum class Outcome {
        Read,
        Missing,
        /// It is no regular file, or larger than the reader's limit: it will never do.
        Unusable,
        /// It is there but could not be opened or read now: no right to it, an I/O error, no
        /// handles left, a link to a file that is not there.
        Unreadable,
    };

    Outcome outcome = Outcome::Read;
    std::string text;
    /// What is wrong, in a few words, unless it was read.
    std::string problem;
};

FileContents readRegularFile(const std::filesystem::path& file,
                             std::size_t largest = std::numeric_limits<std::size_t>::max());

}  // namespace morvane
