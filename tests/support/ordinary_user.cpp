#include "support/ordinary_user.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace morvane {
namespace {

/// Takes the process's groups and ids from it for good; says why it cannot.
std::string becomeUser(uid_t user, gid_t group) {
    if (setgroups(0, nullptr) != 0) {
        return std::string("cannot leave the superuser's groups: ") + std::strerror(errno);
    }
    if (setresgid(group, group, group) != 0) {
        return std::string("cannot take the group of nobody: ") + std::strerror(errno);
    }
    if (setresuid(user, user, user) != 0) {
        return std::string("cannot become nobody: ") + std::strerror(errno);
    }
    return {};
}

/// Runs the step in the child, which has become nobody, and never returns to the test program.
[[noreturn]] void runAndEnd(const std::function<void()>& step) {
    // What escapes would run the rest of the test program in the child.
    try {
        step();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the step threw: " << error.what();
    } catch (...) {
        ADD_FAILURE() << "the step threw";
    }
    std::fflush(stdout);
    _exit(testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace

void asAnOrdinaryUser(const std::function<void()>& step) {
    if (geteuid() != 0) {
        step();
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
        GTEST_SKIP() << "there is no user nobody to run a step as an ordinary user";
    }
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;

    // Carries the reason, if the child cannot become nobody; closed unwritten if it can.
    int why[2];
    ASSERT_EQ(pipe2(why, O_CLOEXEC), 0) << std::strerror(errno);
    // Else the child would print again what is waiting to be printed here.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(why[0]);
        const std::string problem = becomeUser(user, group);
        if (!problem.empty()) {
            // Short enough for one write to a pipe; there is no one else to tell if it fails.
            [[maybe_unused]] const ssize_t told = write(why[1], problem.data(), problem.size());
            _exit(1);
        }
        close(why[1]);
        runAndEnd(step);
    }
    close(why[1]);
    if (child < 0) {
        close(why[0]);
        FAIL() << "cannot start the step's process: " << std::strerror(errno);
    }
    std::string problem;
    char buffer[256];
    for (ssize_t size; (size = read(why[0], buffer, sizeof buffer)) > 0;) {
        problem.append(buffer, static_cast<std::size_t>(size));
    }
    close(why[0]);
    int status = 0;
    const bool ended = waitpid(child, &status, 0) == child;
    if (!problem.empty()) {
        GTEST_SKIP() << problem;
    }
    const bool passed = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the step, as the user nobody, failed";
}

}  // namespace morvane
