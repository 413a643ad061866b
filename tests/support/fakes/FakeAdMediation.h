#pragma once
// A scriptable ad-mediation SDK for tests. Every callback is queued and raised on the fake's own
// worker thread when the test calls Deliver(). Loads answer by script (fill, error, neither
// advert nor error, never); each show follows a scripted user behaviour. Every call is recorded.
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/admediation/AdMediationSdk.h"
#include "platform/services/async/Worker.h"

namespace eng {

class FakeAdMediation : public AdMediationSdk {
public:
    enum class LoadScript { Fill, Error, Null, Never };
    enum class ShowScript { WatchToEnd, CloseEarly, CloseThenReward, FailOnShow, FailMidShow, NeverClose };

    /// Answer of the next loads, in order; Fill once the script is used up.
    void ScriptLoads(std::vector<LoadScript> scripts);
    /// Behaviour of the next shows, in order; WatchToEnd once the script is used up.
    void ScriptShows(std::vector<ShowScript> scripts);
    /// Paid value of each show, in millionths (default 25000 "USD").
    void SetPaidValue(std::string currency, int64_t micros);
    /// Whether Initialize completes at the next Deliver (default true).
    void SetInitializeAnswers(bool answers) { initAnswers_ = answers; }
    /// Raises every queued callback on the worker thread and waits for them.
    void Deliver();
    /// Number of callbacks waiting for Deliver.
    size_t Pending() const;
    /// The calls so far, one text each (e.g. "Load Interstitial unit npa=1").
    std::vector<std::string> Calls() const;
    /// How many calls begin with the prefix.
    int CountCalls(const std::string& prefix) const;
    /// The last request configuration.
    AdRequestConfiguration Configuration() const;
    /// The privacy signals set, "network:key=value", in order.
    std::vector<std::string> Signals() const;
    /// True on the fake's worker thread.
    bool OnWorkerThread() const { return worker_.IsWorkerThread(); }

    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    void SetPrivacySignal(const std::string& network, const std::string& key, const std::string& value) override;
    void Initialize(std::function<void()> onComplete) override;
    void Load(AdMediationFormat format, const std::string& unitId, const AdRequest& request,
              std::function<void(AdLoadResult)> onResult) override;
    void Subscribe(int handle, AdEventHandlers handlers) override;
    bool CanShow(int handle) override;
    void Show(int handle) override;
    void Destroy(int handle) override;
    std::string MediationAdapterClassName(int handle) override;
    int CreateBanner(const std::string& unitId, bool adaptive, bool top, const AdRequest& request,
                     AdEventHandlers handlers) override;
    void SetBannerVisible(int handle, bool visible) override;
    float BannerHeightPixels(int handle) override;

    /// Name of a format as recorded.
    static std::string FormatName(AdMediationFormat format);

private:
    struct Ad {
        AdEventHandlers handlers;
        bool shown = false;
    };
    void Record(std::string call);
    void Queue(std::function<void()> callback);
    /// Runs a handler of the ad later, if the ad still exists then.
    void QueueEvent(int handle, std::function<void(const AdEventHandlers&)> raise);

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<std::string> signals_;
    AdRequestConfiguration configuration_;
    std::deque<LoadScript> loads_;
    std::deque<ShowScript> shows_;
    std::deque<std::function<void()>> pending_;
    std::map<int, Ad> ads_;
    int nextHandle_ = 1;
    bool initAnswers_ = true;
    std::string currency_ = "USD";
    int64_t micros_ = 25000;
    Worker worker_{"FakeAdMediation"};
};

}  // namespace eng
