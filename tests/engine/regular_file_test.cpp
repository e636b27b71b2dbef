/*
 * Pins down how reading ends for the things a path may lead to: read, missing, unusable or
 * unreadable, with a message about the problem. A scratch folder is filled with files, links, a
 * pipe, a socket and a folder, and readRegularFile goes over them with a limit of 100 bytes. The
 * same refusals are then tried through readMapFile, which throws them as an AssetError.
 */
#include "engine/assets/regular_file.h"

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/map_file.h"
#include "support/no_handles_left.h"
#include "support/scratch_folder.h"
#include "support/unwritten_pipe.h"

namespace morvane {
namespace {

using Outcome = FileContents::Outcome;

TEST(RegularFile, OnlyARegularFileWithinTheLimitIsRead) {
    const ScratchFolder folder;
    // Opening a named pipe for reading normally waits for a writer, so a reader that did so would
    // hang here.
    const UnwrittenPipe pipe(folder.path / "pipe");
    // An endless device: reading first and looking at its kind later would give "larger than 100"
    // instead.
    std::filesystem::create_symlink("/dev/zero", folder.path / "zeros");
    std::filesystem::create_directory(folder.path / "folder");
    std::filesystem::create_symlink("not mounted/save", folder.path / "link to nothing");
    // Leads below the regular file full. The link itself exists, which makes it Unreadable, while
    // the plain path full/under is Missing.
    std::filesystem::create_symlink("full/under", folder.path / "link under a file");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed, and the copy spares the last byte, so the path ends in a nul; std::string::copy adds
    // none.
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    (folder.path / "socket").string().copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding is what creates the socket in the folder; nothing has to listen on it.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const struct {
        std::filesystem::path file;
        Outcome outcome;
        const char* problem;
    } cases[] = {
        {folder.write("full", std::string(100, 'x')), Outcome::Read, ""},
        {folder.write("empty", ""), Outcome::Read, ""},
        {folder.write("too large", std::string(101, 'x')), Outcome::Unusable, "larger than 100"},
        {folder.path / "nothing", Outcome::Missing, "no such file"},
        {folder.path / "full/under", Outcome::Missing, "no such file"},
        {pipe.path, Outcome::Unusable, "not a regular file"},
        {folder.path / "zeros", Outcome::Unusable, "not a regular file"},
        {folder.path / "folder", Outcome::Unusable, "not a regular file"},
        {folder.path / "socket", Outcome::Unusable, "not a regular file"},
        {folder.path / "link to nothing", Outcome::Unreadable,
         "a link to not mounted/save, which is not there"},
        {folder.path / "link under a file", Outcome::Unreadable, "a link to full/under"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.file.filename());
        const FileContents contents = readRegularFile(each.file, 100);
        EXPECT_EQ(contents.outcome, each.outcome);
        // For files that are read the expected start is empty, which matches whatever the message
        // is.
        EXPECT_THAT(contents.problem, testing::StartsWith(each.problem));
        EXPECT_EQ(contents.text,
                  each.outcome == Outcome::Read ? folder.read(each.file.filename()) : "");
    }
    close(listener);

    // A file that is there but cannot be had just now is no file of the wrong kind.
    const NoHandlesLeft noHandles;
    const FileContents contents = readRegularFile(folder.path / "full", 100);
    EXPECT_EQ(contents.outcome, Outcome::Unreadable);
    EXPECT_EQ(contents.problem, "Too many open files");
}

TEST(RegularFile, AMapThatIsNoFileIsRefusedAtOnce) {
    const ScratchFolder folder;
    const UnwrittenPipe pipe(folder.path / "Stage.tmx");
    EXPECT_THAT([&] { readMapFile(pipe.path); },
                testing::ThrowsMessage<AssetError>(testing::HasSubstr("not a regular file")));
}

TEST(RegularFile, AMapIsReadUpToItsLimitAndNoFurther) {
    const ScratchFolder folder;
    // Sparse files, which take no room on the disk.
    const auto ofSize = [&](const std::string& name, std::uintmax_t size) {
        const std::filesystem::path file = folder.write(name, "");
        std::filesystem::resize_file(file, size);
        return file;
    };
    // Both the name and the reason must be in the message. Byte 67108864 below is 64 * 1024 *
    // 1024, the full length of the largest file, so it has to change together with
    // LARGEST_MAP_FILE.
    const auto refusal = [](const std::string& file, const std::string& reason) {
        return testing::ThrowsMessage<AssetError>(
            testing::AllOf(testing::HasSubstr(file + ": "), testing::HasSubstr(reason)));
    };
    EXPECT_THAT([&] { readMapFile(ofSize("over.tmx", LARGEST_MAP_FILE + 1)); },
                refusal("over.tmx", "larger than"));
    // Read to its end, and refused only for what it holds.
    EXPECT_THAT([&] { readMapFile(ofSize("full.tmx", LARGEST_MAP_FILE)); },
                refusal("full.tmx", "not well-formed at byte 67108864"));
}

}  // namespace
}  // namespace morvane
