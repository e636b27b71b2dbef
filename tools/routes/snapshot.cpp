#include "routes/snapshot.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <system_error>

namespace morvane {
namespace {

template <class Result>
Result checked(Result result, const char* call) {
    if (result < 0) {
        throw std::system_error(errno, std::generic_category(), call);
    }
    return result;
}

}  // namespace

bool runInCopy(const std::function<void()>& work) {
    std::cout.flush();
    const pid_t copy = checked(fork(), "fork");
    if (copy == 0) {
        try {
            work();
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            _exit(1);
        }
        std::cout.flush();
        _exit(0);
    }
    int status = 0;
    waitpid(copy, &status, 0);
    if (WIFSIGNALED(status)) {
        std::cerr << "The game crashed with signal " << WTERMSIG(status) << ".\n";
    }
    return status == 0;
}

std::vector<std::byte> collectBytes(
    const std::function<void(const std::function<void(Bytes)>&)>& work) {
    const int file = checked(memfd_create("records", 0), "memfd_create");
    runInCopy([&] {
        work([file](Bytes bytes) { checked(write(file, bytes.data(), bytes.size()), "write"); });
    });
    std::vector<std::byte> bytes(checked(lseek(file, 0, SEEK_END), "lseek"));
    checked(pread(file, bytes.data(), bytes.size(), 0), "pread");
    close(file);
    return bytes;
}

}  // namespace morvane
