/*
 * Runs each GET on its own thread and returns at once with a shared HttpRequest, which that thread
 * later completes through Finish. URLs claimed by DesktopConsentEndpoint take a second path that
 * builds the answer locally, also on a thread. transfers_, guarded by mutex_, keeps every thread
 * until it is joined: by the next Get once its request is done, by WaitIdle, or by the destructor.
 */
#include "platform/services/http/DesktopHttpClient.h"

#include <optional>
#include <string>

#include "platform/services/http/CurlTransfer.h"
#include "platform/services/consent/DesktopConsentEndpoint.h"
#include "platform/services/registry/ServiceSettings.h"

namespace eng {

DesktopHttpClient::~DesktopHttpClient() {
    // Set before joining, so running curl transfers stop at their next progress callback and need
    // not use up their time limit. Consent threads do not look at this flag.
    abort_ = true;
    std::list<Transfer> transfers;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out under the lock lets the slow joins below run without holding mutex_.
        transfers.swap(transfers_);
    }
    for (auto& t : transfers)
        if (t.thread.joinable()) t.thread.join();
}

// Call with mutex_ held. Joining here is brief, since IsDone turns true only in Finish, the last
// statement of each thread's work.
void DesktopHttpClient::JoinFinishedLocked() {
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->request->IsDone() && it->thread.joinable()) {
            it->thread.join();
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<HttpRequest> DesktopHttpClient::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(url);
    if (DesktopConsentEndpoint::Handles(url)) return GetFromConsentStandIn(request, timeoutSeconds);
    std::lock_guard lock(mutex_);
    JoinFinishedLocked();
    // The lambda shares ownership of the request, so a caller may drop its pointer early.
    // Capturing `this` for abort_ relies on the destructor joining the thread.
    transfers_.push_back({std::thread([this, request, timeoutSeconds] {
                              CurlResult r = CurlTransfer::Get(request->Url(), timeoutSeconds, &abort_,
                                                               &request->ProgressCounter());
                              request->Finish(r.statusCode, std::move(r.body), std::move(r.error));
                          }),
                          request});
    return request;
}

std::shared_ptr<HttpRequest> DesktopHttpClient::GetFromConsentStandIn(std::shared_ptr<HttpRequest> request,
                                                                       double timeoutSeconds) {
    const ServiceSettings& settings = ServiceSettings::Current();
    // Settings are copied on the calling thread, so the background thread does not read the shared
    // object.
    const std::optional<bool> setting = settings.requestInEEA;
    const std::string source = settings.remoteConfigSource;
    std::lock_guard lock(mutex_);
    JoinFinishedLocked();
    transfers_.push_back({std::thread([request, setting, source, timeoutSeconds] {
                              const bool inEEA = DesktopConsentEndpoint::InEEA(setting, source, timeoutSeconds);
                              EndpointAnswer answer = DesktopConsentEndpoint::Answer(request->Url(), inEEA);
                              request->ProgressCounter() = 1.0f;
                              request->Finish(answer.statusCode, std::move(answer.body), std::move(answer.error));
                          }),
                          request});
    return request;
}

void DesktopHttpClient::WaitIdle() {
    std::list<Transfer> transfers;
    {
        std::lock_guard lock(mutex_);
        // Only requests started before the swap are waited for. abort_ stays unset, so they run to
        // their normal end.
        transfers.swap(transfers_);
    }
    for (auto& t : transfers)
        if (t.thread.joinable()) t.thread.join();
}

}  // namespace eng
