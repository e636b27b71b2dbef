// As a device that takes no byte of a write and gives no reason: while it lives, each write to a
// file in the folder returns 0.
#pragma once

#include <filesystem>

namespace morvane {

class WritesTakeNothing {
public:
    explicit WritesTakeNothing(const std::filesystem::path& folder);
    WritesTakeNothing(const WritesTakeNothing&) = delete;
    ~WritesTakeNothing();
};

}  // namespace morvane
