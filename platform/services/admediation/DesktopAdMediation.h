#pragma once
// The desktop ad-mediation SDK: every load fills after a short delay on its worker thread; a
// full-screen show goes to a hook the game installs (the window's dummy advert panel), by default
// an advert that plays a few seconds and ends watched. Paid events carry small test values. The
// delays are real time, or the time of a clock the game installs (a headless run's own clock).
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/services/admediation/AdMediationSdk.h"
#include "platform/services/async/Worker.h"

namespace eng {

class DesktopAdMediation : public AdMediationSdk {
public:
    /// Ends a shown advert: watched true (reward then close), false (closed early), or failed.
    struct ShowEnd {
        std::function<void(bool watched)> close;
        std::function<void(std::string)> fail;
    };
    using ShowHook = std::function<void(AdMediationFormat format, ShowEnd end)>;
    /// Runs `then` once `seconds` have passed on the game's clock; called on the main thread.
    using Timer = std::function<void(double seconds, std::function<void()> then)>;

    DesktopAdMediation();
    ~DesktopAdMediation() override;

    /// Installs the show hook; none restores the default (ends watched after a few seconds).
    static void SetShowHook(ShowHook hook);
    /// Installs the clock of the fill and default show delays; none restores real-time sleeps
    /// on the worker. The results then come from the timer's thread.
    static void SetTimer(Timer timer);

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

    static constexpr double kFillDelaySeconds = 0.5;
    static constexpr double kDefaultShowSeconds = 3.0;

private:
    struct Ad {
        AdMediationFormat format = AdMediationFormat::Interstitial;
        AdEventHandlers handlers;
        bool shown = false;
    };
    AdEventHandlers HandlersOf(int handle);
    void EndShow(int handle, bool watched);
    /// Runs the job after the delay: through the timer, else asleep on the worker.
    void After(double seconds, std::function<void()> job);

    std::mutex mutex_;
    std::map<int, Ad> ads_;
    int nextHandle_ = 1;
    Worker worker_{"DesktopAdMediation"};
    // Set once at launch by the front end (how an advert shows, the runner's timer); read on the worker.
    static std::mutex hookMutex_;
    static ShowHook hook_;
    static Timer timer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // timed jobs run only while this lives
};

}  // namespace eng
