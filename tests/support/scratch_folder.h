// A folder for one test's files, removed with all that is in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace morvane {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string name = std::filesystem::temp_directory_path() / "morvane2-XXXXXX";
        // mkdtemp overwrites the six X's in the buffer itself, so name is the real folder only
        // after this call.
        if (!mkdtemp(name.data())) {
            throw std::runtime_error("cannot make " + name);
        }
        path = name;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so its bytes are there before the path is returned.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return path / name;
    }

    std::string read(const std::string& name) const {
        std::ifstream file(path / name, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(file), {}};
    }

    std::filesystem::path path;
};

}  // namespace morvane
