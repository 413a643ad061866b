/*
 * Answers queries from the test's maps, falling back to not ready, General or an empty string for
 * formats left out. Show either completes at once or keeps both callbacks for Click and Finish to
 * fire. Only one advert can be pending, as a later Show replaces the kept callbacks.
 */
#include "support/FakeAdNetwork.h"

namespace testing_support {

FakeAdNetwork& FakeAdNetwork::SetReady(AdType type, bool isReady) {
    ready[type] = isReady;
    return *this;
}

bool FakeAdNetwork::Finish(AdResult result) {
    if (!pendingComplete_) return false;
    // Both callbacks are cleared before the call, so a completion handler may start another Show
    // without its new callbacks being wiped afterwards.
    auto complete = std::move(pendingComplete_);
    pendingComplete_ = nullptr;
    pendingClick_ = nullptr;
    complete(result);
    return true;
}

bool FakeAdNetwork::Click() {
    if (!pendingClick_) return false;
    // The callback is kept, so clicks can repeat until Finish.
    pendingClick_();
    return true;
}

FakeAdNetwork::AdSegment FakeAdNetwork::GetSegment(AdType type) {
    auto it = segments.find(type);
    return it == segments.end() ? AdSegment::General : it->second;
}

std::string FakeAdNetwork::GetMediatedNetwork(AdType type) {
    auto it = mediated.find(type);
    return it == mediated.end() ? std::string() : it->second;
}

bool FakeAdNetwork::IsReady(AdType type) {
    readyChecks.push_back(type);
    auto it = ready.find(type);
    return it != ready.end() && it->second;
}

void FakeAdNetwork::Show(AdType type, std::function<void(AdResult)> onComplete, std::function<void()> onClick) {
    shows.push_back(type);
    if (autoResult) {
        // The completion runs before Show returns, and the click callback is dropped.
        if (onComplete) onComplete(*autoResult);
        return;
    }
    pendingComplete_ = std::move(onComplete);
    pendingClick_ = std::move(onClick);
}

}  // namespace testing_support
