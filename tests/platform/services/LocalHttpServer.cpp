/*
 * Serves canned HTTP answers from one background thread, one connection at a time. The constructor
 * opens a loopback socket and starts Run, which accepts a client, reads up to the end of the
 * headers, then writes the configured answer or parks the connection. Tests change the answer from
 * their own thread while Run is looping, so the body is guarded by a mutex and the flags and
 * counters are atomic. The destructor stops the loop before it closes the listening socket.
 */
#include "tests/platform/services/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include <fmt/format.h>

namespace services_test {
namespace {

// Guards status_ and body_ as a pair, so an answer cannot mix an old status with a new body. It is
// shared by all servers in the process.
std::mutex bodyMutex;

int Listen(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    // Listening starts before the thread does, so Url and Port are usable as soon as the
    // constructor returns.
    listenFd_ = Listen(port_);
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Run polls the listening socket, so it must have ended before that socket is closed.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
}

void LocalHttpServer::SetAnswer(int status, std::string body) {
    std::lock_guard lock(bodyMutex);
    status_ = status;
    body_ = std::move(body);
}

void LocalHttpServer::SetSilent(bool silent) { silent_ = silent; }

std::string LocalHttpServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

int LocalHttpServer::UnusedPort() {
    int port = 0;
    int fd = Listen(port);
    if (fd >= 0) close(fd);
    return port;
}

void LocalHttpServer::Run() {
    std::vector<int> silentClients;
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout bounds how long the loop takes to notice stop_.
        if (poll(&p, 1, 20) <= 0) continue;
        int client = accept(listenFd_, nullptr, nullptr);
        if (client < 0) continue;
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd c{client, POLLIN, 0};
            if (poll(&c, 1, 20) <= 0) continue;
            ssize_t n = read(client, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        ++requests_;
        if (silent_) {
            // Kept open on purpose: closing it would end the client's wait at once instead of
            // letting it time out.
            silentClients.push_back(client);
            continue;
        }
        std::string body;
        int status;
        {
            std::lock_guard lock(bodyMutex);
            body = body_;
            status = status_;
        }
        std::string answer = fmt::format(
            "HTTP/1.1 {} X\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
            status, body.size(), body);
        std::size_t sent = 0;
        // write may accept part of the data, so the loop continues from the first unsent byte.
        while (sent < answer.size()) {
            ssize_t n = write(client, answer.data() + sent, answer.size() - sent);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        close(client);
    }
    for (int c : silentClients) close(c);
}

}  // namespace services_test
