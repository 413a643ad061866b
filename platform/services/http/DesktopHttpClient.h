#pragma once
// HTTP GET with libcurl, one background thread per request; requests to the consent endpoint's
// stand-in host are answered by DesktopConsentEndpoint on such a thread instead. Destruction
// aborts the transfers still running and waits for their threads.
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/http/HttpClient.h"

namespace eng {

class DesktopHttpClient final : public HttpClient {
public:
    DesktopHttpClient() = default;
    ~DesktopHttpClient() override;

    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds) override;
    void WaitIdle() override;

private:
    struct Transfer {
        std::thread thread;
        std::shared_ptr<HttpRequest> request;
    };

    void JoinFinishedLocked();
    std::shared_ptr<HttpRequest> GetFromConsentStandIn(std::shared_ptr<HttpRequest> request, double timeoutSeconds);

    std::mutex mutex_;
    std::list<Transfer> transfers_;
    std::atomic<bool> abort_{false};
};

}  // namespace eng
