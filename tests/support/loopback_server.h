// A real HTTP server on the loopback address, for as long as the object lives.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace morvane {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        /// Where a redirect leads.
        std::string location;
        /// Takes the request and never answers.
        bool silent = false;
    };

    LoopbackServer();
    ~LoopbackServer();

    /// Sets the reply for a path, whatever query follows it. Other paths get a 404.
    void serve(const std::string& path, Reply reply);
    /// Without a path, the scheme and host.
    std::string url(const std::string& path = "") const;
    /// What has been asked for so far, each path with its query.
    std::vector<std::string> requests() const;

private:
    void answer(int connection);

    int listener;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Reply> replies;
    std::vector<std::string> asked;
    std::vector<int> connections;
    std::thread thread;
};

}  // namespace morvane
