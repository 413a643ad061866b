/*
 * Plays an ad SDK from scripts: Load and Show take the next script entry and turn it into
 * callbacks held in pending_. Deliver moves them to the worker thread, so the test decides when
 * answers arrive. A filled Load creates an entry in ads_, Subscribe attaches handlers to its
 * handle, Show queues events for it and Destroy removes it. Callbacks run without mutex_ held,
 * because they may call back into the fake, which locks it again.
 */
#include "support/fakes/FakeAdMediation.h"

namespace eng {

std::string FakeAdMediation::FormatName(AdMediationFormat format) {
    switch (format) {
        case AdMediationFormat::Interstitial: return "Interstitial";
        case AdMediationFormat::Rewarded: return "Rewarded";
        case AdMediationFormat::AppOpen: return "AppOpen";
        case AdMediationFormat::Banner: return "Banner";
    }
    return "?";
}

void FakeAdMediation::ScriptLoads(std::vector<LoadScript> scripts) {
    std::lock_guard<std::mutex> guard(mutex_);
    // Replaces what is left of an earlier script instead of adding to it.
    loads_.assign(scripts.begin(), scripts.end());
}

void FakeAdMediation::ScriptShows(std::vector<ShowScript> scripts) {
    std::lock_guard<std::mutex> guard(mutex_);
    shows_.assign(scripts.begin(), scripts.end());
}

void FakeAdMediation::SetPaidValue(std::string currency, int64_t micros) {
    std::lock_guard<std::mutex> guard(mutex_);
    currency_ = std::move(currency);
    micros_ = micros;
}

void FakeAdMediation::Deliver() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Taking the whole batch leaves pending_ empty, so callbacks queued during delivery wait
        // for the next Deliver. If a load callback calls Show, the show's events need a second
        // Deliver.
        batch.swap(pending_);
    }
    for (auto& callback : batch) worker_.Post(std::move(callback));
    worker_.WaitIdle();
}

size_t FakeAdMediation::Pending() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return pending_.size();
}

std::vector<std::string> FakeAdMediation::Calls() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return calls_;
}

int FakeAdMediation::CountCalls(const std::string& prefix) const {
    std::lock_guard<std::mutex> guard(mutex_);
    int n = 0;
    // Searching back from position 0 can match only at the start. The prefix is plain text: "Show
    // 1" counts "Show 12" as well.
    for (const auto& c : calls_) n += c.rfind(prefix, 0) == 0;
    return n;
}

AdRequestConfiguration FakeAdMediation::Configuration() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return configuration_;
}

std::vector<std::string> FakeAdMediation::Signals() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return signals_;
}

void FakeAdMediation::Record(std::string call) {
    std::lock_guard<std::mutex> guard(mutex_);
    calls_.push_back(std::move(call));
}

void FakeAdMediation::Queue(std::function<void()> callback) {
    std::lock_guard<std::mutex> guard(mutex_);
    pending_.push_back(std::move(callback));
}

void FakeAdMediation::QueueEvent(int handle, std::function<void(const AdEventHandlers&)> raise) {
    // The ad is looked up at delivery, not now. Handlers subscribed after the event was queued
    // still receive it, and an ad destroyed meanwhile gets nothing.
    Queue([this, handle, raise = std::move(raise)] {
        AdEventHandlers handlers;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            auto it = ads_.find(handle);
            if (it == ads_.end()) return;
            // Handlers are copied out so that one of them can call Destroy or Subscribe: the mutex
            // is not recursive, and the entry may vanish during the call.
            handlers = it->second.handlers;
        }
        raise(handlers);
    });
}

void FakeAdMediation::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
    {
        // The inner block releases the mutex before Record locks it again.
        std::lock_guard<std::mutex> guard(mutex_);
        configuration_ = configuration;
    }
    Record("SetRequestConfiguration");
}

void FakeAdMediation::SetPrivacySignal(const std::string& network, const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> guard(mutex_);
    // Goes to its own list, so Calls and CountCalls do not show it.
    signals_.push_back(network + ":" + key + "=" + value);
}

void FakeAdMediation::Initialize(std::function<void()> onComplete) {
    Record("Initialize");
    // When answers are off the call is still recorded, but nothing is queued and onComplete does
    // not run.
    if (initAnswers_) Queue([onComplete = std::move(onComplete)] { if (onComplete) onComplete(); });
}

static std::string Extras(const AdRequest& request) {
    std::string text;
    // Each pair brings its own leading space, so a request without extras leaves the recorded text
    // ending at the unit id.
    for (const auto& [key, value] : request.extras) text += " " + key + "=" + value;
    return text;
}

void FakeAdMediation::Load(AdMediationFormat format, const std::string& unitId, const AdRequest& request,
                           std::function<void(AdLoadResult)> onResult) {
    Record("Load " + FormatName(format) + " " + unitId + Extras(request));
    LoadScript script = LoadScript::Fill;
    int handle = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!loads_.empty()) {
            script = loads_.front();
            loads_.pop_front();
        }
        // Only a fill uses up a handle. The entry exists before onResult runs, so the callback can
        // subscribe or show straight away. Handles start at 1, which leaves 0 to mean no advert.
        if (script == LoadScript::Fill) {
            handle = nextHandle_++;
            ads_[handle];
        }
    }
    // The script entry is spent all the same, and Pending does not grow.
    if (script == LoadScript::Never) return;
    Queue([script, handle, onResult = std::move(onResult)] {
        if (!onResult) return;
        // The three answers differ in handle and error text: a fill has a handle, an error has 0
        // with "No fill", and Null has 0 with no text.
        if (script == LoadScript::Fill) onResult(AdLoadResult{handle, ""});
        else if (script == LoadScript::Error) onResult(AdLoadResult{0, "No fill"});
        else onResult(AdLoadResult{0, ""});
    });
}

void FakeAdMediation::Subscribe(int handle, AdEventHandlers handlers) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = ads_.find(handle);
    // Replaces the earlier handlers as a whole; an unknown handle is ignored.
    if (it != ads_.end()) it->second.handlers = std::move(handlers);
}

bool FakeAdMediation::CanShow(int handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = ads_.find(handle);
    // An ad can be shown once: Show marks it even when the script makes that show fail.
    return it != ads_.end() && !it->second.shown;
}

void FakeAdMediation::Show(int handle) {
    Record("Show " + std::to_string(handle));
    ShowScript script = ShowScript::WatchToEnd;
    AdPaidEvent paid;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        auto it = ads_.find(handle);
        // The call is recorded, but an unknown handle neither takes a show script entry nor queues
        // events.
        if (it == ads_.end()) return;
        it->second.shown = true;
        if (!shows_.empty()) {
            script = shows_.front();
            shows_.pop_front();
        }
        // The paid value is fixed at the time of Show, so a later SetPaidValue does not change
        // events already queued.
        paid = AdPaidEvent{currency_, micros_};
    }
    if (script == ShowScript::FailOnShow) {
        // A show that fails at the start raises onFailed alone, with no opened or paid event
        // before it.
        QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onFailed) h.onFailed("Show failed"); });
        return;
    }
    // The remaining scripts begin with opened and then paid. The queue keeps this order, so the
    // events added below follow them.
    QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onOpened) h.onOpened(); });
    QueueEvent(handle, [paid](const AdEventHandlers& h) { if (h.onPaid) h.onPaid(paid); });
    switch (script) {
        case ShowScript::WatchToEnd:
            QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onReward) h.onReward("coins", 1.0); });
            QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onClosed) h.onClosed(); });
            break;
        case ShowScript::CloseEarly:
            QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onClosed) h.onClosed(); });
            break;
        // The reverse of WatchToEnd, for callers that must cope with a reward arriving after the
        // close.
        case ShowScript::CloseThenReward:
            QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onClosed) h.onClosed(); });
            QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onReward) h.onReward("coins", 1.0); });
            break;
        case ShowScript::FailMidShow:
            QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onFailed) h.onFailed("Failed mid-show"); });
            break;
        // NeverClose lands here: the ad has opened and paid, and no closing event follows.
        default: break;
    }
}

void FakeAdMediation::Destroy(int handle) {
    Record("Destroy " + std::to_string(handle));
    std::lock_guard<std::mutex> guard(mutex_);
    // Events still queued for this handle find no entry at delivery and are dropped.
    ads_.erase(handle);
}

std::string FakeAdMediation::MediationAdapterClassName(int) { return "FakeAdapter"; }

int FakeAdMediation::CreateBanner(const std::string& unitId, bool, bool, const AdRequest& request,
                                  AdEventHandlers handlers) {
    Record("CreateBanner " + unitId + Extras(request));
    int handle = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        handle = nextHandle_++;
        // Banners share the handle counter with loaded ads but take no load script entry. Their
        // handlers are stored at once, so no Subscribe is needed before the loaded event.
        ads_[handle].handlers = std::move(handlers);
    }
    QueueEvent(handle, [](const AdEventHandlers& h) { if (h.onBannerLoaded) h.onBannerLoaded(); });
    return handle;
}

void FakeAdMediation::SetBannerVisible(int handle, bool visible) {
    // Visibility is only recorded, and the handle is not checked against ads_.
    Record(std::string(visible ? "ShowBanner " : "HideBanner ") + std::to_string(handle));
}

float FakeAdMediation::BannerHeightPixels(int) { return 50.0f; }

}  // namespace eng
