#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests: answers every request with the configured
// status and body, or keeps silent (to make a client time out).
#include <atomic>
#include <string>
#include <thread>

namespace services_test {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();

    void SetAnswer(int status, std::string body);
    /// Accepts connections but never answers.
    void SetSilent(bool silent);
    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const;
    int RequestCount() const { return requests_.load(); }

    /// A port on 127.0.0.1 with nothing listening on it.
    static int UnusedPort();

private:
    void Run();

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::atomic<int> requests_{0};
    std::atomic<int> status_{200};
    std::string body_;
    std::thread thread_;
};

}  // namespace services_test
