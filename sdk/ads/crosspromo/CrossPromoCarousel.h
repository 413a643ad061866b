#pragma once
// The cross-promotion interstitial: a full-screen carousel of campaign pages (one per campaign,
// the main campaign first) paged by drags and the arrow buttons through a ScrollSnap added at
// each show, every few shows with a video of the first campaign above the pages. The pages are
// built from CrossPromoPrefab under "CrossPromoContent", side by side at the viewport's width,
// and destroyed at Close. The engine's target frame rate is 60 while it is open. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/crosspromo/CampaignPanel.h"
#include "sdk/ads/crosspromo/CrossCampaign.h"
#include "sdk/ads/crosspromo/ICrossPromoCarousel.h"

namespace Quorvin::Testing::Components {
class ScrollSnap;
}

namespace Quorvin::SDK::Components {

class CrossVideoController;

class CrossPromoCarousel : public eng::GameBehaviour, public ICrossPromoCarousel {
public:
    static constexpr const char* ItemCampaignImage = "CampaignImage";
    static constexpr const char* ItemSelectButtonName = "SelectButton";
    static constexpr const char* ItemCloseButtonName = "CloseButton";
    static const std::vector<std::string> ItemButtonBackgroundNames;

    /// Template path of one page (set by the content).
    std::string CrossPromoPrefab;
    CampaignPanelSnapEvent OnCampaignPanelShowing;

    /// The last show started a video.
    static bool IsLastVideo() { return S().isLastVideo_; }

    /// Finds the named children and reads the video counters.
    void OnCreate() override;
    /// Opens with one page per campaign; the pages in campaign order (empty for no campaign).
    std::vector<std::shared_ptr<CampaignPanel>> Show(const std::vector<Ads::CrossCampaign>& campaigns) override;
    /// Restores the frame rate, hides, destroys the pages and the paging component.
    void Close() override;
    CampaignPanelSnapEvent& PanelShowing() override { return OnCampaignPanelShowing; }

    eng::Button* MoveRightButton() const { return moveRightButton_.Get(); }
    eng::Button* MoveLeftButton() const { return moveLeftButton_.Get(); }
    const std::vector<std::shared_ptr<CampaignPanel>>& CampaignPanels() const { return campaignPanels_; }
    /// The paging component of the current show, or none.
    Testing::Components::ScrollSnap* Snap() const;
    int VideoCounter() const { return videoCounter_; }


private:
    void ReadCounters();
    bool IsVideoAllowed();
    std::shared_ptr<CampaignPanel> GenerateCampaignPanel(Ads::CrossCampaign campaign);
    void LayOutPages();
    void HandlePanelSnapped(int index);

    // State of the run (see eng::RunState).
    struct Statics {
        bool isLastVideo_ = false;
    };
    static Statics& S();

    eng::Ref<Testing::Components::ScrollSnap> snap_;
    eng::Subscription snapChanged_;
    int framerateTarget_ = 0;
    std::vector<std::shared_ptr<CampaignPanel>> campaignPanels_;
    eng::Ref<eng::RectTransform> crossPromoScrollView_;
    eng::Ref<eng::RectTransform> crossPromoViewport_;
    eng::Ref<eng::RectTransform> crossPromoContent_;
    eng::Ref<eng::RectTransform> content_;
    eng::Ref<CrossVideoController> crossVideo_;
    eng::Ref<eng::Button> moveRightButton_;
    eng::Ref<eng::Button> moveLeftButton_;
    int videoCounter_ = 0;
    int videoCounterMax_ = 0;
    bool isInit_ = false;
};

}  // namespace Quorvin::SDK::Components
