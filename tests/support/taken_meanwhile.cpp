#include "support/taken_meanwhile.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

// The test program's own rename and link stand in for the C library's, for every caller in it,
// the standard library's file system functions among them.

namespace morvane {
namespace {

struct Taker {
    std::filesystem::path name;
    std::string text;
    bool came = false;
};

std::optional<Taker> taker;
int renameRefusal = 0;  // errno, or 0 for none

void takeIfAsked(const char* to) {
    if (!taker || taker->came || std::filesystem::path(to) != taker->name) {
        return;
    }
    taker->came = true;
    const int handle = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0) {
        const ssize_t written = write(handle, taker->text.data(), taker->text.size());
        static_cast<void>(written);
        close(handle);
    }
}

}  // namespace

TakenMeanwhile::TakenMeanwhile(std::filesystem::path name, std::string text) {
    taker = Taker{.name = std::move(name), .text = std::move(text)};
}

TakenMeanwhile::~TakenMeanwhile() {
    taker.reset();
}

bool TakenMeanwhile::came() const {
    return taker && taker->came;
}

RefusedRenames::RefusedRenames(int error) {
    renameRefusal = error;
}

RefusedRenames::~RefusedRenames() {
    renameRefusal = 0;
}

}  // namespace morvane

extern "C" {

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept {
    if ((flags & RENAME_NOREPLACE) && morvane::renameRefusal != 0) {
        errno = morvane::renameRefusal;
        return -1;
    }
    morvane::takeIfAsked(to);
    return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    return renameat2(fromFolder, from, toFolder, to, 0);
}

int rename(const char* from, const char* to) noexcept {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    morvane::takeIfAsked(to);
    return static_cast<int>(syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

int link(const char* from, const char* to) noexcept {
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}
}
