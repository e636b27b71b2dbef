#include "support/refused_calls.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

// The test program's own fchmod and flock stand in for the C library's.

namespace morvane {
namespace {

int refusals[2] = {};  // an errno for each call, or 0

int refusalOf(RefusableCall call) {
    return refusals[static_cast<int>(call)];
}

}  // namespace

Refused::Refused(RefusableCall call, int error) : call(call) {
    refusals[static_cast<int>(call)] = error;
}

Refused::~Refused() {
    refusals[static_cast<int>(call)] = 0;
}

}  // namespace morvane

extern "C" {

int fchmod(int handle, mode_t mode) noexcept {
    if (const int error = morvane::refusalOf(morvane::RefusableCall::Fchmod)) {
        errno = error;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fchmod, handle, mode));
}

int flock(int handle, int operation) noexcept {
    if (const int error = morvane::refusalOf(morvane::RefusableCall::Flock)) {
        errno = error;
        return -1;
    }
    return static_cast<int>(syscall(SYS_flock, handle, operation));
}
}
