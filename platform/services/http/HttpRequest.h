#pragma once
// One HTTP GET in flight, polled by the caller once a frame. The fields are written once by the
// transfer's thread when it ends; readers on any thread see either "not done" or the result.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace eng {

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& Url() const { return url_; }
    /// True once the transfer ended (answer, error or time-out).
    bool IsDone() const;
    /// Empty on success; otherwise the network error, the time-out or "HTTP <status>".
    std::string Error() const;
    /// The HTTP status; 0 when no answer arrived.
    long StatusCode() const;
    /// The response body (also of an HTTP error answer).
    std::string Body() const;
    /// Downloaded fraction, 0 to 1.
    float DownloadProgress() const { return progress_.load(); }
    /// Blocks until done or the timeout passes; true when done (tests).
    bool Wait(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;

    /// Ends the request (the transfer's side); later calls are ignored.
    void Finish(long statusCode, std::string body, std::string error);
    /// The transfer's progress counter.
    std::atomic<float>& ProgressCounter() { return progress_; }

private:
    std::string url_;
    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    bool finished_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
    std::atomic<float> progress_{0.0f};
};

}  // namespace eng
