/*
 * Checks that file permissions bind a step run by `asAnOrdinaryUser`. The files are made outside
 * the step, so under the superuser they belong to someone other than the user who opens them.
 */
#include "support/ordinary_user.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/scratch_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

TEST(OrdinaryUser, IsRefusedWhatItsPermissionsRefuse) {
    const ScratchFolder folder;
    // Only the files' own permissions are in the way.
    fs::permissions(folder.path,
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // The last file is refused either way. An owner is judged by the owner's bits alone, which are
    // empty here, even when in the group; nobody, stripped of the superuser's groups, falls under
    // the bits for others.
    const struct {
        const char* name;
        fs::perms perms;
        bool opens;
    } files[] = {
        {"for anyone", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
         true},
        {"for nobody", fs::perms::none, false},
        // The superuser's, where the test program runs as the superuser.
        {"for its group", fs::perms::group_read, false},
    };
    for (const auto& file : files) {
        fs::permissions(folder.write(file.name, "text"), file.perms);
    }
    asAnOrdinaryUser([&] {
        for (const auto& file : files) {
            SCOPED_TRACE(file.name);
            const int handle = open((folder.path / file.name).c_str(), O_RDONLY | O_CLOEXEC);
            EXPECT_EQ(handle >= 0, file.opens) << (handle < 0 ? std::strerror(errno) : "opened");
            if (handle >= 0) {
                close(handle);
            }
        }
    });
}

}  // namespace
}  // namespace morvane
