/*
 * Runs each HTTP GET on its own thread and reports through a shared HttpRequest. The transfer
 * list, guarded by mutex_, owns the threads; finished ones are joined at the next Get, the rest by
 * WaitIdle or the destructor.
 */
#include "platform/services/DesktopHttpClient.h"

#include "platform/services/CurlTransfer.h"

namespace eng {

DesktopHttpClient::~DesktopHttpClient() {
    // Set before joining, since running transfers hold a pointer to this flag and can end early.
    abort_ = true;
    std::list<Transfer> transfers;
    {
        std::lock_guard lock(mutex_);
        transfers.swap(transfers_);
    }
    for (auto& t : transfers)
        if (t.thread.joinable()) t.thread.join();
}

void DesktopHttpClient::JoinFinishedLocked() {
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        // Finish is the thread's last step, so this join under the lock is short.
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
    std::lock_guard lock(mutex_);
    JoinFinishedLocked();
    transfers_.push_back({std::thread([this, request, timeoutSeconds] {
                              CurlResult r = CurlTransfer::Get(request->Url(), timeoutSeconds, &abort_,
                                                               &request->ProgressCounter());
                              request->Finish(r.statusCode, std::move(r.body), std::move(r.error));
                          }),
                          request});
    return request;
}

void DesktopHttpClient::WaitIdle() {
    std::list<Transfer> transfers;
    {
        // Swapping the list out lets the joins run without the lock. Transfers started afterwards
        // are not waited for.
        std::lock_guard lock(mutex_);
        transfers.swap(transfers_);
    }
    for (auto& t : transfers)
        if (t.thread.joinable()) t.thread.join();
}

}  // namespace eng
