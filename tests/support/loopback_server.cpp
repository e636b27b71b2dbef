/*
 * Answers HTTP requests one at a time on a thread of its own, from replies that the test sets. The
 * test may add replies and read the log while the thread runs, so one mutex guards both, along
 * with the list of connections. Handles stay open until the destructor has joined the thread.
 */
#include "support/loopback_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace morvane {

LoopbackServer::LoopbackServer() : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The address names port 0, so the system picks a free one and `getsockname` tells which.
    if (bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, generic, &size) != 0) {
        throw std::runtime_error("cannot listen on the loopback address");
    }
    port = ntohs(address.sin_port);
    // A proxy in the environment could not reach this server.
    setenv("no_proxy", "127.0.0.1", /*overwrite=*/1);
    thread = std::thread([this] {
        for (int connection; (connection = accept(listener, nullptr, nullptr)) >= 0;) {
            answer(connection);
        }
    });
}

LoopbackServer::~LoopbackServer() {
    // Shutting the sockets down wakes a thread that waits in `accept` or `recv`; without that,
    // `join` could wait for ever.
    shutdown(listener, SHUT_RDWR);
    {
        const std::lock_guard lock(mutex);
        for (const int connection : connections) {
            shutdown(connection, SHUT_RDWR);
        }
    }
    thread.join();
    for (const int connection : connections) {
        close(connection);
    }
    close(listener);
}

void LoopbackServer::serve(const std::string& path, Reply reply) {
    const std::lock_guard lock(mutex);
    replies[path] = std::move(reply);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<std::string> LoopbackServer::requests() const {
    const std::lock_guard lock(mutex);
    return asked;
}

void LoopbackServer::answer(int connection) {
    std::unique_lock lock(mutex);
    connections.push_back(connection);
    lock.unlock();

    std::string request;
    // A request ends at its blank line; a body is not read. A client that leaves earlier is not
    // logged.
    while (!request.ends_with("\r\n\r\n")) {
        char byte = 0;
        if (recv(connection, &byte, 1, 0) != 1) {
            return;
        }
        request += byte;
    }
    std::string method;
    std::string target;
    std::istringstream(request) >> method >> target;

    lock.lock();
    asked.push_back(target);
    // "/a?x=1" finds the reply for "/a", though the log keeps the query.
    const auto found = replies.find(target.substr(0, target.find('?')));
    const Reply reply = found == replies.end() ? Reply{.status = 404} : found->second;
    lock.unlock();
    if (reply.silent) {
        return;
    }

    // The length is left unsaid, so that a client has to count for itself.
    const std::string text =
        "HTTP/1.0 " + std::to_string(reply.status) + " Status\r\n" +
        (reply.location.empty() ? "" : "Location: " + reply.location + "\r\n") + "\r\n" +
        reply.body;
    // Without the flag, a client that has hung up would end the test program by SIGPIPE.
    send(connection, text.data(), text.size(), MSG_NOSIGNAL);
    // The end of the stream is what tells the client that the body is complete.
    shutdown(connection, SHUT_RDWR);
}

}  // namespace morvane
