#pragma once
// The record of the advert of one format that a network is loading, holds or shows.
#include <functional>
#include <string>

#include "platform/engine/time/DateTime.h"
#include "sdk/ads/types/AdResult.h"
#include "sdk/ads/types/AdSegment.h"
#include "sdk/ads/types/AdType.h"

namespace Quorvin::SDK::Ads::Data {

struct AdData {
    Enums::AdType type = Enums::AdType::Interstitial;
    bool isReady = false;
    bool didClose = false;
    bool isVisible = false;
    eng::DateTime initTime = eng::DateTime::UtcNow();
    eng::DateTime showTime;
    Enums::AdSegment segment = Enums::AdSegment::General;
    std::function<void(Enums::AdResult)> resultCallback;
    std::function<void()> clickCallback;
    Enums::AdResult result = Enums::AdResult::Failed;
    std::string mediatedNetwork = "Unknown";

    /// Marks the advert shown now.
    void SetVisible() {
        showTime = eng::DateTime::UtcNow();
        isVisible = true;
    }
};

}  // namespace Quorvin::SDK::Ads::Data
