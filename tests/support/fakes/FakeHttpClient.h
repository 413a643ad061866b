#pragma once
// Test HTTP: answers scripted per URL (an unscripted URL fails with "no response scripted for
// <url>"); answers go through Callbacks(). Records every request.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/async/CallbackRunner.h"
#include "platform/services/http/HttpClient.h"

namespace eng {

class FakeHttpClient final : public HttpClient {
public:
    struct Request {
        std::string url;
        double timeoutSeconds = 0;
    };

    FakeHttpClient();

    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds) override;
    void WaitIdle() override { callbacks_.WaitIdle(); }

    /// Answers the URL with a status and body (a status of 400 or more is an "HTTP <status>" error).
    void Respond(const std::string& url, long statusCode, std::string body);
    /// Makes requests to the URL fail with a network error text.
    void Fail(const std::string& url, std::string error);
    /// How answers are delivered (Immediate by default).
    CallbackRunner& Callbacks() { return callbacks_; }

    std::vector<Request> Requests() const;

private:
    struct Answer {
        long status = 0;
        std::string body;
        std::string error;
    };

    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
    CallbackRunner callbacks_;
};

}  // namespace eng
