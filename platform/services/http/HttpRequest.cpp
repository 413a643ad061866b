/*
 * Holds the state shared between a transfer's thread and its pollers. Finish stores the whole
 * result under the mutex, so a reader that sees IsDone also finds status, body and error in place.
 */
#include "platform/services/http/HttpRequest.h"

namespace eng {

bool HttpRequest::IsDone() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

std::string HttpRequest::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

long HttpRequest::StatusCode() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string HttpRequest::Body() const {
    std::lock_guard lock(mutex_);
    return body_;
}

bool HttpRequest::Wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wake-ups and a request that finished before the wait began.
    return done_.wait_for(lock, timeout, [&] { return finished_; });
}

void HttpRequest::Finish(long statusCode, std::string body, std::string error) {
    {
        std::lock_guard lock(mutex_);
        // The first result wins.
        if (finished_) return;
        finished_ = true;
        status_ = statusCode;
        body_ = std::move(body);
        error_ = std::move(error);
    }
    done_.notify_all();
}

}  // namespace eng
