#pragma once
// The banner of the cross-promotion network: an image strip across the screen at the advertising
// manager's banner edge, showing one campaign's banner creative at a time and rotating through
// the campaigns of the last show (a new set is shuffled; the same set keeps its order and
// position). Every new image reports an attribution impression; a tap opens the campaign's link.
// Hidden at creation. Main thread.
#include <string>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/crosspromo/CrossCampaign.h"
#include "sdk/ads/crosspromo/ICrossPromoBanner.h"

namespace Quorvin::SDK::Ads {

class CrossPromoBanner : public eng::GameBehaviour, public ICrossPromoBanner {
public:
    void OnCreate() override;

    void Show(const std::vector<CrossCampaign>& campaigns) override;
    void Hide() override;
    void LoadNext() override;
    /// The banner's tap: the shown campaign's link (no "CrossAdClicked", no "Clicked" key).
    void OnPressBanner();
    bool IsInitilized() const { return isInitFinish; }
    bool IsActive() override { return Owner()->ActiveInHierarchy() && isInitFinish; }

    const std::vector<CrossCampaign>& CurrentCampaigns() const { return currentCampaigns; }
    int CampaignIndex() const { return campaignIndex; }
    const std::string& CurrentCreativeImageId() const { return currentCreativeImageId; }
    /// Places the strip at the banner edge above the safe-area inset (again one frame later).
    void SetPosition();

private:
    void Init();
    void Refresh(bool updateImage);
    void ShowBannerImage(CrossCampaign campaign);

    bool isInitFinish = false;
    std::vector<CrossCampaign> currentCampaigns;
    bool hasCampaigns = false;
    int campaignIndex = 0;
    eng::Ref<eng::Image> spriteRef;
    eng::Ref<eng::CanvasScaler> scaler;
    eng::Ref<eng::RectTransform> rt;
    bool isVisible = false;
    std::string currentCreativeImageId;
};

}  // namespace Quorvin::SDK::Ads
