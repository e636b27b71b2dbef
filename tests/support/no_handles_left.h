// As good as a process that has used up its file handles: while it lives, no file can be opened.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace morvane {

class NoHandlesLeft {
public:
    NoHandlesLeft() {
        getrlimit(RLIMIT_NOFILE, &usual);
        // A new handle takes the lowest free number: below this one, all are in use.
        const int lowestFree = open("/dev/null", O_RDONLY | O_CLOEXEC);
        close(lowestFree);
        const rlimit tight{static_cast<rlim_t>(lowestFree), usual.rlim_max};
        setrlimit(RLIMIT_NOFILE, &tight);
    }
    NoHandlesLeft(const NoHandlesLeft&) = delete;
    ~NoHandlesLeft() { setrlimit(RLIMIT_NOFILE, &usual); }

private:
    rlimit usual{};
};

}  // namespace morvane
