#pragma once
// The ad-mediation SDK as the mediation network uses it: one initialisation with a request
// configuration, privacy signals per mediated network, and advert objects (interstitial, rewarded,
// app-open, banner view) addressed by handle. Every callback may arrive on the SDK's own thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

enum class AdMediationFormat { Interstitial, Rewarded, AppOpen, Banner };

/// The request configuration handed to the SDK before its initialisation.
struct AdRequestConfiguration {
    bool childDirected = true;
    std::string maxContentRating = "G";  // "G", "PG", "T" or "MA"
};

/// One advert request: extras such as "npa" = "1" and "rdp" = "1".
struct AdRequest {
    std::map<std::string, std::string> extras;
};

/// A paid event: value in millionths of the currency unit.
struct AdPaidEvent {
    std::string currencyCode;
    int64_t valueMicros = 0;
};

/// The answer to a load: handle 0 with an empty error means "neither advert nor error".
struct AdLoadResult {
    int handle = 0;
    std::string error;
};

/// Events of one advert object (any may be empty).
struct AdEventHandlers {
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(std::string)> onFailed;  // full-screen show failure, or banner load failure
    std::function<void(AdPaidEvent)> onPaid;
    std::function<void(std::string, double)> onReward;  // reward type and amount
    std::function<void()> onBannerLoaded;
};

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    /// Stores the request configuration used by every later request.
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    /// Sets one privacy signal of a mediated network ("A".."F") through its adapter; may throw.
    virtual void SetPrivacySignal(const std::string& network, const std::string& key, const std::string& value) = 0;
    /// Starts the initialisation; onComplete runs once, on any thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// Loads a full-screen advert; onResult runs once (or never), on any thread.
    virtual void Load(AdMediationFormat format, const std::string& unitId, const AdRequest& request,
                      std::function<void(AdLoadResult)> onResult) = 0;
    /// Subscribes the events of an advert object (replacing earlier handlers).
    virtual void Subscribe(int handle, AdEventHandlers handlers) = 0;
    /// True when the advert object can be shown now.
    virtual bool CanShow(int handle) = 0;
    /// Shows a full-screen advert; its events report the rest.
    virtual void Show(int handle) = 0;
    /// Destroys an advert object; later events of it are not raised.
    virtual void Destroy(int handle) = 0;
    /// The class name of the mediation adapter that served the advert; empty when unknown.
    virtual std::string MediationAdapterClassName(int handle) = 0;
    /// Creates a banner view and starts its load; the handle's events report the result.
    virtual int CreateBanner(const std::string& unitId, bool adaptive, bool top, const AdRequest& request,
                             AdEventHandlers handlers) = 0;
    /// Shows or hides a banner view.
    virtual void SetBannerVisible(int handle, bool visible) = 0;
    /// The banner's height in pixels; 0 when not known.
    virtual float BannerHeightPixels(int handle) = 0;
};

/// The published sample ad units of the SDK.
struct AdMediationSampleUnits {
    static constexpr const char* kInterstitial = "sample/interstitial";
    static constexpr const char* kRewarded = "sample/rewarded";
    static constexpr const char* kAppOpen = "sample/app-open";
    static constexpr const char* kBanner = "sample/banner";
};

/// The process's ad-mediation SDK (the desktop one until another is installed).
class AdMediationSdks {
public:
    /// The installed SDK; the desktop SDK is made on first use.
    static AdMediationSdk& Get();
    /// Installs an SDK (tests: a fake); none brings back the desktop default on next Get.
    static void Install(std::shared_ptr<AdMediationSdk> sdk);
    /// Drops the installed SDK.
    static void Reset();

private:
    static std::shared_ptr<AdMediationSdk>& Slot();
};

}  // namespace eng
