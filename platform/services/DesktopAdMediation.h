#pragma once
// The desktop ad-mediation SDK: every load fills after a short delay on its worker thread; a
// full-screen show goes to a hook the game installs (the window's dummy advert panel), by default
// an advert that plays a few seconds and ends watched. Paid events carry small test values.
#include <functional>
#include <map>
#include <mutex>

#include "platform/services/AdMediationSdk.h"
#include "platform/services/Worker.h"

namespace eng {

class DesktopAdMediation : public AdMediationSdk {
public:
    /// Ends a shown advert: watched true (reward then close), false (closed early), or failed.
    struct ShowEnd {
        std::function<void(bool watched)> close;
        std::function<void(std::string)> fail;
    };
    using ShowHook = std::function<void(AdMediationFormat format, ShowEnd end)>;

    DesktopAdMediation();
    ~DesktopAdMediation() override;

    /// Installs the show hook; none restores the default (ends watched after a few seconds).
    static void SetShowHook(ShowHook hook);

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

    std::mutex mutex_;
    std::map<int, Ad> ads_;
    int nextHandle_ = 1;
    Worker worker_{"DesktopAdMediation"};
    static std::mutex hookMutex_;
    static ShowHook hook_;
};

}  // namespace eng
