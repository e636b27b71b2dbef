#include "support/writes_take_nothing.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <optional>
#include <string>

// The test program's own write stands in for the C library's, for every caller in it.

namespace morvane {
namespace {

std::optional<std::string> stalledFolder;  // with a slash at its end

bool isStalled(int handle) {
    if (!stalledFolder) {
        return false;
    }
    std::error_code error;
    const std::string file =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(handle), error);
    return !error && file.starts_with(*stalledFolder);
}

}  // namespace

WritesTakeNothing::WritesTakeNothing(const std::filesystem::path& folder) {
    stalledFolder = (std::filesystem::canonical(folder) / "").string();
}

WritesTakeNothing::~WritesTakeNothing() {
    stalledFolder.reset();
}

}  // namespace morvane

extern "C" ssize_t write(int handle, const void* bytes, size_t size) {
    if (size > 0 && morvane::isStalled(handle)) {
        return 0;
    }
    return syscall(SYS_write, handle, bytes, size);
}
