#pragma once
// What the cross-promotion network needs of its carousel: a component on the object
// "CrossPromoCarousel" below the cross-promotion canvas.
#include <memory>
#include <vector>

#include "sdk/ads/crosspromo/CampaignPanel.h"
#include "sdk/ads/crosspromo/CrossCampaign.h"

namespace Quorvin::SDK::Components {

class ICrossPromoCarousel {
public:
    virtual ~ICrossPromoCarousel() = default;
    /// Opens the carousel with one page per campaign, in order; the pages built (none for an
    /// empty list). The first page's showing event is raised before it returns.
    virtual std::vector<std::shared_ptr<CampaignPanel>> Show(const std::vector<Ads::CrossCampaign>& campaigns) = 0;
    /// Closes the carousel and destroys its pages.
    virtual void Close() = 0;
    /// Raised with each page that becomes the shown page.
    virtual CampaignPanelSnapEvent& PanelShowing() = 0;
};

}  // namespace Quorvin::SDK::Components
