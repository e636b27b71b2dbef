// A named pipe that nobody writes to. Opening it to read would wait for ever; in case a reader
// does, a writer comes by after a while and closes it at once, and the test that made the pipe
// fails, because its reader did not answer at once.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace morvane {

class UnwrittenPipe {
public:
    explicit UnwrittenPipe(std::filesystem::path path) : path(std::move(path)) {
        if (mkfifo(this->path.c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make the pipe " + this->path.string());
        }
        watchdog = std::thread([this] {
            std::unique_lock lock(mutex);
            while (!done.wait_for(lock, PATIENCE, [this] { return finished; })) {
                // Succeeds only while someone waits at the other end.
                if (const int writer = open(this->path.c_str(), O_WRONLY | O_NONBLOCK);
                    writer >= 0) {
                    close(writer);
                    releasedAReader = true;
                }
            }
        });
    }
    UnwrittenPipe(const UnwrittenPipe&) = delete;
    ~UnwrittenPipe() {
        {
            const std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_one();
        watchdog.join();
        EXPECT_FALSE(releasedAReader) << "a reader of " << path << " waited for a writer";
    }

    std::filesystem::path path;

private:
    static constexpr std::chrono::seconds PATIENCE{5};

    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool releasedAReader = false;
    std::thread watchdog;
};

}  // namespace morvane
