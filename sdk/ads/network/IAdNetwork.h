#pragma once
// The interface through which the advertising manager drives every ad network, operations in
// slot order. Networks are plain objects owned by the manager. Main thread: every call, and
// every callback a network hands back (onComplete exactly once per full-screen Show).
#include <functional>
#include <string>

#include "sdk/ads/types/AdResult.h"
#include "sdk/ads/types/AdSegment.h"
#include "sdk/ads/types/AdType.h"

namespace Quorvin::SDK::Ads {

class IAdNetwork {
public:
    using AdType = Enums::AdType;
    using AdResult = Enums::AdResult;
    using AdSegment = Enums::AdSegment;

    virtual ~IAdNetwork() = default;

    /// A short, fixed name of the network (analytics parameter "network").
    virtual std::string GetName() = 0;
    /// The segment of the advert of that format that is loaded or showing.
    virtual AdSegment GetSegment(AdType type) = 0;
    /// The source that served the advert of that format; empty when there is none.
    virtual std::string GetMediatedNetwork(AdType type) = 0;
    /// True when an advert of that format can be shown at once (a banner: one is there to show).
    virtual bool IsReady(AdType type) = 0;
    /// Starts loading an advert of that format when the network loads on demand; may do nothing.
    virtual void TryLoadByDemand(AdType type) = 0;
    /// Shows a full-screen advert (onComplete exactly once, on the main thread, with its result;
    /// Failed at once when the format cannot be shown) or puts the banner up. onClick may be
    /// empty; it reports a click.
    virtual void Show(AdType type, std::function<void(AdResult)> onComplete, std::function<void()> onClick) = 0;
    /// Periodic upkeep (reloading, rotating the banner).
    virtual void Refresh() = 0;
    /// Removes the network's banner if it shows; harmless when nothing shows.
    virtual void Hide(bool logError) = 0;
    /// The network's own pause (true) and resume (false) handling; may do nothing.
    virtual void OnApplicationPause(bool isPausing) = 0;
    /// The banner height in screen pixels; 0 when not known yet; negative when the network draws
    /// its banner inside the game's own interface.
    virtual int BannerHeight() = 0;
    /// Loads the banner (the network does it by itself; the manager does not call this).
    virtual void LoadBanner() = 0;
    /// Ends the showing advert of that format; its result goes through Show's onComplete.
    virtual void ForceAdFinish(AdType type) = 0;
};

}  // namespace Quorvin::SDK::Ads
