/*
 * A request is recorded and matched to its scripted answer under the lock, then finished through
 * the callback runner.
 */
#include "support/fakes/FakeHttpClient.h"

#include <fmt/format.h>

namespace eng {

FakeHttpClient::FakeHttpClient() : callbacks_("FakeHttpClient") {}

std::shared_ptr<HttpRequest> FakeHttpClient::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(url);
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({url, timeoutSeconds});
        auto it = answers_.find(url);
        if (it != answers_.end()) {
            // Copied, so the answer is settled at request time and stays scripted for repeated
            // requests.
            answer = it->second;
        } else {
            answer.error = "no response scripted for " + url;
        }
    }
    // The callback shares ownership, so the request lives until it finishes even if the caller
    // drops it.
    callbacks_.Run([request, answer] { request->Finish(answer.status, answer.body, answer.error); });
    return request;
}

void FakeHttpClient::Respond(const std::string& url, long statusCode, std::string body) {
    std::lock_guard lock(mutex_);
    // A 404 keeps its body and gets the error "HTTP 404"; a 200 gets an empty error. A later call
    // for the same URL replaces the answer.
    answers_[url] = {statusCode, std::move(body), statusCode >= 400 ? fmt::format("HTTP {}", statusCode) : ""};
}

void FakeHttpClient::Fail(const std::string& url, std::string error) {
    std::lock_guard lock(mutex_);
    answers_[url] = {0, "", std::move(error)};
}

std::vector<FakeHttpClient::Request> FakeHttpClient::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace eng
