#pragma once
// The engine's web request: an HTTP GET that runs in the background and is polled for its end.
#include <memory>
#include <string>

#include "platform/services/http/HttpRequest.h"

namespace eng {

class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// Starts a GET with a time limit in seconds; poll the request's IsDone.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds) = 0;
    /// Blocks until every request started so far has ended (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng
