// As a file system that keeps no modes or no locks: while it lives, each call of the kind fails
// with the given errno, for every caller in the test program.
#pragma once

namespace morvane {

enum class RefusableCall { Fchmod, Flock };

class Refused {
public:
    Refused(RefusableCall call, int error);
    Refused(const Refused&) = delete;
    ~Refused();

private:
    RefusableCall call;
};

}  // namespace morvane
