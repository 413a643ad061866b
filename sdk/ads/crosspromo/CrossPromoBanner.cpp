/*
 * Runs a banner strip that displays one campaign creative at a time. Show stores a shuffled
 * campaign set and activates the object, LoadNext moves the index on, and both go through Refresh,
 * which places the strip and, when asked, changes the image and reports the impression. The id of
 * the displayed creative is kept so that a later tap reports the same one. Init has to come before
 * any of this, so OnCreate and Show both call it and the first call does the work.
 */
#include "sdk/ads/crosspromo/CrossPromoBanner.h"

#include <algorithm>

#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/display/Screen.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"

namespace Quorvin::SDK::Ads {

void CrossPromoBanner::OnCreate() {
    Init();
    // If Show ran before creation, isVisible is already true and the banner stays up.
    if (!isVisible) Hide();
}

void CrossPromoBanner::Init() {
    // A repeated run would put campaignIndex back to 0 and lose the place in the rotation. The
    // flag is also part of IsActive.
    if (isInitFinish) return;
    spriteRef = GetComponent<eng::Image>();
    campaignIndex = 0;
    rt = dynamic_cast<eng::RectTransform*>(GetTransform());
    scaler = GetComponentInParent<eng::CanvasScaler>(true);
    isInitFinish = true;
}

void CrossPromoBanner::Hide() {
    eng::Log::Info("Cross Banner: Hide");
    // The campaign list and index are kept, so a later Show with the same set resumes where it
    // stopped.
    isVisible = false;
    Owner()->SetActive(false);
}

void CrossPromoBanner::Show(const std::vector<CrossCampaign>& campaigns) {
    if (campaigns.empty()) {
        Hide();
        return;
    }
    isVisible = true;
    Init();
    eng::Log::Info("Cross Banner: Start showing Banner");
    // Sorted copies are compared so that order does not matter: a stored Tarvel, Rurazu matches a
    // requested Rurazu, Tarvel. A match only reactivates and repositions the strip, with no new
    // image and no new impression.
    std::vector<CrossCampaign> shown = currentCampaigns, wanted = campaigns;
    std::sort(shown.begin(), shown.end());
    std::sort(wanted.begin(), wanted.end());
    if (hasCampaigns && shown == wanted) {
        Owner()->SetActive(true);
        Refresh(false);
        return;
    }
    // Shuffles by giving each campaign a random key and sorting on the key alone. The index is not
    // reset for a new set; Refresh wraps it to the new size.
    std::vector<std::pair<float, CrossCampaign>> keyed;
    for (CrossCampaign c : campaigns) keyed.emplace_back(eng::Random::Value(), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    currentCampaigns.clear();
    for (const auto& [key, c] : keyed) currentCampaigns.push_back(c);
    hasCampaigns = true;
    Owner()->SetActive(true);
    Refresh(true);
}

void CrossPromoBanner::Refresh(bool updateImage) {
    if (currentCampaigns.empty()) {
        eng::Log::Error("Trying to show with no campaigns");
        Hide();
        return;
    }
    SetPosition();
    if (updateImage) {
        // Wraps before indexing, because LoadNext only increments and a new set may be shorter:
        // index 3 of 3 campaigns becomes 0, index 4 becomes 1.
        campaignIndex %= static_cast<int>(currentCampaigns.size());
        ShowBannerImage(currentCampaigns[static_cast<size_t>(campaignIndex)]);
    }
}

void CrossPromoBanner::LoadNext() {
    eng::Log::Info("Cross Banner: Load next banner");
    ++campaignIndex;
    Refresh(true);
}

void CrossPromoBanner::ShowBannerImage(CrossCampaign campaign) {
    CrossPromoCampaigns& catalogue = CrossPromoCampaigns::Instance();
    std::shared_ptr<eng::Sprite> sprite = catalogue.GetBannerCreative(campaign);
    if (!sprite) {
        eng::Log::Error(eng::Format("Trying to load banner for campaign: {0} but it is missing", ToString(campaign)));
        return;
    }
    currentCreativeImageId = CrossPromoCampaigns::CreateCreativeIdString("b", sprite->name);
    catalogue.RegisterCrossAdAppsflyerAction(catalogue.GetLink(campaign), CrossAdAction::Impression,
                                             currentCreativeImageId, "", CrossPromoCampaigns::BannerCampaignSuffix());
    if (eng::Image* image = spriteRef.Get()) image->SetSprite(sprite);
    eng::Log::Info(eng::Format("Banner Showing: {0}", ToString(campaign)));
}

void CrossPromoBanner::SetPosition() {
    eng::RectTransform* rect = rt.Get();
    if (!rect) return;
    const Enums::BannerPosition position = AdManager::GetBannerPosition();
    const eng::CanvasScaler* canvasScaler = scaler.Get();
    const float referenceWidth = canvasScaler ? canvasScaler->ReferenceResolution().x : float(eng::Screen::Width());
    // Converts screen pixels to canvas units by width alone. A reference width of 1080 on a screen
    // 1440 wide gives 0.75, so a 200 pixel banner becomes 150 units high. Without a scaler the
    // factor is 1.
    const float scale = referenceWidth / static_cast<float>(eng::Screen::Width());
    ApplicationHelperBase* host = AdManager::Helper();
    const float height = static_cast<float>(AdManager::BannerHeight() - (host ? host->GetBannerHeightMargin() : 0));
    const eng::Rect safe = eng::Screen::SafeArea();
    rect->SetSizeDelta({rect->SizeDelta().x, scale * height});
    float offset = 0.0f;
    if (position == Enums::BannerPosition::Bottom) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect->SetPivot({rect->Pivot().x, 0.0f});
        offset = safe.y;
    } else {
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({rect->Pivot().x, 1.0f});
        // Zero or negative, which moves the strip down from the top edge. On a screen 2400 high
        // with a safe area from 60 to 2300 this is -100, or -75 units at a scale of 0.75; the
        // bottom edge would use 60, or 45 units.
        offset = safe.y + safe.height - static_cast<float>(eng::Screen::Height());
    }
    const float y = offset * scale;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
    // The delayed call goes through a ref, so a transform that is gone by the next frame is
    // skipped. It reapplies the y computed now but keeps the x found then.
    eng::Ref<eng::RectTransform> target = rect;
    Utilities::GameUtils::DelayedFrameActionInvoke(
        this,
        [target, y] {
            if (eng::RectTransform* r = target.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
        },
        1);
}

void CrossPromoBanner::OnPressBanner() {
    // Also keeps the modulo below from dividing by zero.
    if (currentCampaigns.empty()) return;
    const CrossCampaign campaign = currentCampaigns[static_cast<size_t>(campaignIndex) % currentCampaigns.size()];
    CrossPromoCampaigns::Instance().OpenCrossLink(campaign, CrossPromoCampaigns::BannerCampaignSuffix(), "",
                                                  currentCreativeImageId, "");
    eng::Log::Info("Cross Banner: Pressed");
}

}  // namespace Quorvin::SDK::Ads
