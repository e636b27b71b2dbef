/*
 * Lets tests act just before this process renames, links or unlinks a file, or make that call
 * fail. The simpler calls pass through renameat2, linkat or unlinkat, which ask before() for an
 * errno and then either fail with it or go to the kernel. Living Meanwhile objects are found
 * through one shared list, and the two helper classes are built on Meanwhile.
 */
#include "support/taken_meanwhile.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

// The test program's own rename, link and unlink stand in for the C library's, for every caller
// in it, the standard library's file system functions among them.

namespace morvane {
namespace {

// Points at members of living Meanwhile objects and owns none of them, so such an object must stay
// at its address.
std::vector<const Meanwhile::Before*> actions;
// Set while actions run, so that a rename or unlink made by an action does not start the actions
// again.
bool acting = false;

/// The errno that the call is to fail with, or 0.
int before(NameCall call, const char* name) {
    if (acting) {
        return 0;
    }
    acting = true;
    int error = 0;
    // The loop walks a copy, so an action may create a Meanwhile without upsetting it. The first
    // error ends the loop and later actions do not run.
    for (const Meanwhile::Before* action : std::vector(actions)) {
        error = (*action)(call, name);
        if (error != 0) {
            break;
        }
    }
    acting = false;
    return error;
}

}  // namespace

Meanwhile::Meanwhile(Before before) : before(std::move(before)) {
    // The member, not the parameter of the same name, which has been moved from and ends with the
    // constructor.
    actions.push_back(&this->before);
}

Meanwhile::~Meanwhile() {
    std::erase(actions, &before);
}

TakenMeanwhile::TakenMeanwhile(std::filesystem::path name, std::string text)
    : taker([this, name = std::move(name), text = std::move(text)](
                NameCall call, const std::filesystem::path& to) {
          // Paths are compared as spelled, so a relative and an absolute form of one file do not
          // match.
          if (call != NameCall::Unlink && to == name && !hasCome) {
              hasCome = true;
              writeAsAnotherProgram(to, text);
          }
          return 0;
      }) {}

RefusedRenames::RefusedRenames(int error)
    : refuser([error](NameCall call, const std::filesystem::path&) {
          return call == NameCall::RenameNoReplace ? error : 0;
      }) {}

void writeAsAnotherProgram(const std::filesystem::path& name, const std::string& text) {
    // O_EXCL makes open fail if the name exists, so a file already there keeps its content.
    const int handle = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0) {
        const ssize_t written = write(handle, text.data(), text.size());
        static_cast<void>(written);
        close(handle);
    }
}

}  // namespace morvane

namespace {

int failWith(int error) {
    errno = error;
    return -1;
}

}  // namespace

extern "C" {

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept {
    const auto call =
        flags & RENAME_NOREPLACE ? morvane::NameCall::RenameNoReplace : morvane::NameCall::Rename;
    if (const int error = morvane::before(call, to)) {
        return failWith(error);
    }
    // The raw system call is needed because the library function of this name is this one. syscall
    // sets errno itself on failure.
    return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    return renameat2(fromFolder, from, toFolder, to, 0);
}

int rename(const char* from, const char* to) noexcept {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept {
    if (const int error = morvane::before(morvane::NameCall::Link, to)) {
        return failWith(error);
    }
    return static_cast<int>(syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

int link(const char* from, const char* to) noexcept {
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int unlinkat(int folder, const char* name, int flags) noexcept {
    if (const int error = morvane::before(morvane::NameCall::Unlink, name)) {
        return failWith(error);
    }
    return static_cast<int>(syscall(SYS_unlinkat, folder, name, flags));
}

int unlink(const char* name) noexcept {
    return unlinkat(AT_FDCWD, name, 0);
}
}
