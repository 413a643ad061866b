/*
 * Simulates an advert network in-process: loading reports an integer handle after a delay, showing
 * plays the advert through an installed hook or a timed default, and the handlers stored under the
 * handle receive the events. mutex_ guards the adverts and the handle counter, hookMutex_ the
 * process-wide hook and timer, and callbacks run with neither lock held. The usual order is Load,
 * Subscribe, Show, Destroy; a banner takes its handlers at creation instead.
 */
#include "platform/services/admediation/DesktopAdMediation.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/StaticReset.h"

namespace eng {

std::mutex DesktopAdMediation::hookMutex_;
DesktopAdMediation::ShowHook DesktopAdMediation::hook_;
DesktopAdMediation::Timer DesktopAdMediation::timer_;

DesktopAdMediation::DesktopAdMediation() = default;
// Members die in reverse order: alive_ expires first, so timer callbacks firing later do nothing,
// then worker_ joins its thread while ads_ and mutex_, which its jobs use, still exist.
DesktopAdMediation::~DesktopAdMediation() = default;

void DesktopAdMediation::SetShowHook(ShowHook hook) {
    std::lock_guard<std::mutex> guard(hookMutex_);
    hook_ = std::move(hook);
}

void DesktopAdMediation::SetTimer(Timer timer) {
    std::lock_guard<std::mutex> guard(hookMutex_);
    timer_ = std::move(timer);
}

namespace {
// Tests set hooks of their own, which the process keeps: cleared between tests.
const StaticReset kStaticReset(
    [] {
        DesktopAdMediation::SetShowHook(nullptr);
        DesktopAdMediation::SetTimer(nullptr);
    },
    StaticReset::Platform);
}  // namespace

// Without a timer the delay occupies the single worker thread, so waits add up: two loads issued
// together answer after about 0.5 and 1.0 seconds.
void DesktopAdMediation::After(double seconds, std::function<void()> job) {
    Timer timer;
    {
        std::lock_guard<std::mutex> guard(hookMutex_);
        timer = timer_;
    }
    if (timer) {
        // The timer can outlive this object and job may hold a raw this, so a firing after
        // destruction must find the weak pointer expired and skip the job.
        timer(seconds, [alive = std::weak_ptr<int>(alive_), job = std::move(job)] {
            if (alive.lock()) job();
        });
        return;
    }
    worker_.Post([this, seconds, job = std::move(job)] {
        if (worker_.SleepFor(std::chrono::duration<double>(seconds))) job();
    });
}

void DesktopAdMediation::SetRequestConfiguration(const AdRequestConfiguration&) {}

void DesktopAdMediation::SetPrivacySignal(const std::string&, const std::string&, const std::string&) {}

void DesktopAdMediation::Initialize(std::function<void()> onComplete) {
    worker_.Post([onComplete = std::move(onComplete)] { if (onComplete) onComplete(); });
}

void DesktopAdMediation::Load(AdMediationFormat format, const std::string&, const AdRequest&,
                              std::function<void(AdLoadResult)> onResult) {
    int handle = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        handle = nextHandle_++;
        // The entry exists before the result is delivered, so onResult can pass the handle
        // straight to Subscribe or Show.
        ads_[handle].format = format;
    }
    After(kFillDelaySeconds, [handle, onResult = std::move(onResult)] {
        if (onResult) onResult(AdLoadResult{handle, ""});
    });
}

void DesktopAdMediation::Subscribe(int handle, AdEventHandlers handlers) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = ads_.find(handle);
    // Using find rather than operator[] keeps a late call from recreating a destroyed advert; an
    // unknown handle is ignored.
    if (it != ads_.end()) it->second.handlers = std::move(handlers);
}

bool DesktopAdMediation::CanShow(int handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = ads_.find(handle);
    return it != ads_.end() && !it->second.shown;
}

// Returns a copy so that handlers run unlocked and may call Load or Destroy without deadlocking on
// mutex_. A destroyed handle yields empty handlers, which silently drops its remaining events.
AdEventHandlers DesktopAdMediation::HandlersOf(int handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = ads_.find(handle);
    return it == ads_.end() ? AdEventHandlers{} : it->second.handlers;
}

void DesktopAdMediation::EndShow(int handle, bool watched) {
    worker_.Post([this, handle, watched] {
        AdEventHandlers h = HandlersOf(handle);
        if (watched && h.onReward) h.onReward("coins", 1.0);
        if (h.onPaid) h.onPaid(AdPaidEvent{"USD", 1000});
        if (h.onClosed) h.onClosed();
    });
}

void DesktopAdMediation::Show(int handle) {
    AdMediationFormat format;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        auto it = ads_.find(handle);
        // Testing and setting the flag under one lock lets a single caller through; nothing resets
        // it, so a handle shows at most once.
        if (it == ads_.end() || it->second.shown) return;
        it->second.shown = true;
        format = it->second.format;
    }
    // Queued before the hook runs, so onOpened precedes the events of close or fail even when the
    // hook ends the advert immediately.
    worker_.Post([this, handle] {
        AdEventHandlers h = HandlersOf(handle);
        if (h.onOpened) h.onOpened();
    });
    ShowHook hook;
    {
        std::lock_guard<std::mutex> guard(hookMutex_);
        hook = hook_;
    }
    if (hook) {
        ShowEnd end;
        end.close = [this, handle](bool watched) { EndShow(handle, watched); };
        end.fail = [this, handle](std::string message) {
            worker_.Post([this, handle, message] {
                AdEventHandlers h = HandlersOf(handle);
                if (h.onFailed) h.onFailed(message);
            });
        };
        hook(format, std::move(end));
        return;
    }
    After(kDefaultShowSeconds, [this, handle] {
        AdEventHandlers h = HandlersOf(handle);
        if (h.onReward) h.onReward("coins", 1.0);
        if (h.onPaid) h.onPaid(AdPaidEvent{"USD", 1000});
        if (h.onClosed) h.onClosed();
    });
}

void DesktopAdMediation::Destroy(int handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    ads_.erase(handle);
}

std::string DesktopAdMediation::MediationAdapterClassName(int) { return "DesktopAdapter"; }

int DesktopAdMediation::CreateBanner(const std::string&, bool, bool, const AdRequest&, AdEventHandlers handlers) {
    int handle = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        handle = nextHandle_++;
        ads_[handle].format = AdMediationFormat::Banner;
        ads_[handle].handlers = std::move(handlers);
    }
    After(kFillDelaySeconds, [this, handle] {
        AdEventHandlers h = HandlersOf(handle);
        if (h.onBannerLoaded) h.onBannerLoaded();
    });
    return handle;
}

void DesktopAdMediation::SetBannerVisible(int, bool) {}

float DesktopAdMediation::BannerHeightPixels(int) { return 0.0f; }

}  // namespace eng
