#pragma once
// What the cross-promotion network needs of its banner: a component on the object
// "CrossPromoBanner" below the cross-promotion canvas.
#include <vector>

#include "sdk/ads/crosspromo/CrossCampaign.h"

namespace Quorvin::SDK::Ads {

class ICrossPromoBanner {
public:
    virtual ~ICrossPromoBanner() = default;
    /// Shows the banner rotating over the campaigns (an empty list hides it).
    virtual void Show(const std::vector<CrossCampaign>& campaigns) = 0;
    virtual void Hide() = 0;
    /// Shows the next campaign's banner.
    virtual void LoadNext() = 0;
    /// Active in the scene and initialised.
    virtual bool IsActive() = 0;
};

}  // namespace Quorvin::SDK::Ads
