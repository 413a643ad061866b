/*
 * Runs one showing of the carousel from Show to Close. Show builds a page per campaign, lays the
 * pages out in a row, attaches the paging component and decides whether a video plays;
 * HandlePanelSnapped then announces the current page and updates the arrows, first called by Show
 * itself and later by the paging component. campaignPanels_, snap_, snapChanged_ and
 * framerateTarget_ hold the state of that showing and are undone by Close. The video counter
 * outlives a showing, because it spaces videos across several of them.
 */
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"

#include <algorithm>

#include "platform/engine/core/Application.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/controls/ScrollView.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/ads/crosspromo/CrossVideoController.h"
#include "sdk/ads/crosspromo/ScrollSnap.h"
#include "sdk/foundation/components/ComponentLoggingExtensions.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/components/TypeName.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Components {
namespace {

using Ads::CrossPromoCampaigns;
using Extensions::ComponentLoggingExtensions::LogMessage;
namespace GameUtils = Utilities::GameUtils;

// Gives null both for a missing child and for a child without the component, so a prefab may lack
// a part as long as callers test the result.
template <class T> T* ChildComponent(eng::SceneObject* root, const std::string& name) {
    eng::SceneObject* child = GameUtils::DeepChild(root, name);
    return child ? child->GetComponent<T>() : nullptr;
}

// The images of the descendants with one of the names, depth-first in child order.
void CollectBackgrounds(eng::Transform* node, std::vector<eng::Image*>& out) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::Transform* child = node->GetChild(i);
        const auto& names = CrossPromoCarousel::ItemButtonBackgroundNames;
        if (std::find(names.begin(), names.end(), child->Owner()->Name()) != names.end())
            if (auto* image = child->Owner()->GetComponent<eng::Image>()) out.push_back(image);
        // A matching node is searched as well, so backgrounds nested in one another are all
        // collected, the outer one first.
        CollectBackgrounds(child, out);
    }
}

// Matches on the type's name, so renaming either component would stop native mode from switching
// it off, with no compile error.
bool IsSafeAreaFitter(const eng::Behaviour& behaviour) {
    const std::string type = Utilities::TypeName::OfObject(behaviour);
    return type == "ResizeBySafeAreaBottom" || type == "ResizeBySafeAreaTop";
}

}  // namespace

const std::vector<std::string> CrossPromoCarousel::ItemButtonBackgroundNames = {"RedBtn", "BlueBtn", "PurpleBtn"};
CrossPromoCarousel::Statics& CrossPromoCarousel::S() { return eng::RunState<Statics>(); }


void CrossPromoCarousel::OnCreate() {
    eng::SceneObject* self = Owner();
    crossPromoScrollView_ = ChildComponent<eng::RectTransform>(self, "CrossPromoScrollRect");
    crossPromoViewport_ = ChildComponent<eng::RectTransform>(self, "CrossPromoViewport");
    crossPromoContent_ = ChildComponent<eng::RectTransform>(self, "CrossPromoContent");
    content_ = ChildComponent<eng::RectTransform>(self, "Content");
    crossVideo_ = ChildComponent<CrossVideoController>(self, "CrossVideo");
    moveLeftButton_ = ChildComponent<eng::Button>(self, "MoveLeftButton");
    moveRightButton_ = ChildComponent<eng::Button>(self, "MoveRightButton");
    ReadCounters();
}

// Runs from both OnCreate and Show, and isInit_ lets only the first call through. A second read
// would restart the spacing of videos, and a later change of the remote value has no effect on
// this instance.
void CrossPromoCarousel::ReadCounters() {
    if (isInit_) return;
    videoCounter_ = videoCounterMax_ = FirebaseHelper::GetInt("CrossPromoVideoCounterMax", 2);
    isInit_ = true;
}

// The counter starts at its maximum, so the first call allows a video. With a maximum of 2 it goes
// 2 to 1 (video), 1 to 2 (none), 2 to 1 (video), which is every second call; a maximum of 3 gives
// every third, 1 gives every call, and 0 or less gives none.
bool CrossPromoCarousel::IsVideoAllowed() {
    if (videoCounter_ <= 0) return false;
    if (videoCounter_ < videoCounterMax_) {
        ++videoCounter_;
        return false;
    }
    videoCounter_ = 1;
    return true;
}

Testing::Components::ScrollSnap* CrossPromoCarousel::Snap() const { return snap_.Get(); }

// Needs a Close before the next Show. A second Show in a row would save 60 as the rate to restore
// and add its pages behind the old ones.
std::vector<std::shared_ptr<CampaignPanel>> CrossPromoCarousel::Show(const std::vector<Ads::CrossCampaign>& campaigns) {
    ReadCounters();
    framerateTarget_ = eng::Application::TargetFrameRate();
    eng::Application::SetTargetFrameRate(60);
    Owner()->SetActive(true);
    for (Ads::CrossCampaign campaign : campaigns)
        if (auto panel = GenerateCampaignPanel(campaign)) campaignPanels_.push_back(std::move(panel));
    // The object is already active and the frame rate already raised at this point, so Close is
    // needed even after an empty result.
    if (campaignPanels_.empty()) return {};
    LayOutPages();

    const bool paged = campaignPanels_.size() > 1;
    for (eng::Button* arrow : {MoveLeftButton(), MoveRightButton()})
        if (arrow) arrow->Owner()->SetActive(paged);
    if (eng::RectTransform* scrollView = crossPromoScrollView_.Get()) {
        auto* snap = scrollView->Owner()->AddComponent<Testing::Components::ScrollSnap>();
        snap->NextButton = MoveRightButton() ? MoveRightButton()->Owner() : nullptr;
        snap->PrevButton = MoveLeftButton() ? MoveLeftButton()->Owner() : nullptr;
        // The callback captures this, so the subscription is held in snapChanged_ and dropped in
        // Close together with the paging component.
        snapChanged_ = snap->OnChange.Subscribe([this](int index) { HandlePanelSnapped(index); });
        snap_ = snap;
        if (auto* scroll = scrollView->Owner()->GetComponent<eng::ScrollView>()) scroll->SetEnabled(paged);
    }

    // Cleared before the decision, so a show that ends up without a video does not inherit the
    // flag of an earlier one.
    S().isLastVideo_ = false;
    const int mode = FirebaseHelper::GetInt("CrossPromoVideoMode", 1);
    // The mode is tested first because IsVideoAllowed moves the counter: shows with videos
    // switched off leave the spacing untouched. A permitted turn is spent even if no clip turns up
    // below.
    if (mode > 0 && IsVideoAllowed()) {
        CrossPromoCampaigns& catalogue = CrossPromoCampaigns::Instance();
        if (auto clip = catalogue.GetVideoCreative(campaigns.front()); clip && crossVideo_) {
            S().isLastVideo_ = true;
            const std::string videoId = CrossPromoCampaigns::CreateCreativeIdString("v", clip->name);
            // Only mode 2 looks up a playable record; in the other positive modes the controller
            // receives null for it.
            const Ads::PlayableData* record = mode == 2 ? CrossPromoCampaigns::TryGetPlayableData(clip->name) : nullptr;
            crossVideo_->Owner()->SetActive(true);
            crossVideo_->SetVideo(clip, videoId, campaignPanels_.front()->ImageID, record);
            campaignPanels_.front()->SetVideoID(videoId);
        }
    }
    // Comes after SetVideoID so that listeners receive the first panel with its video id in place.
    // It also hides the left arrow, which the loop above had switched on for several pages.
    HandlePanelSnapped(0);
    return campaignPanels_;
}

// Returns null when the prefab yields no object, and Show leaves that campaign out of the row.
std::shared_ptr<CampaignPanel> CrossPromoCarousel::GenerateCampaignPanel(Ads::CrossCampaign campaign) {
    LogMessage(this, "InitializingCampaignPanel: campaign={0}", Ads::ToString(campaign));
    eng::RectTransform* parent = crossPromoContent_.Get();
    eng::SceneObject* page = eng::Instantiate(CrossPromoPrefab, parent);
    if (!page) return nullptr;
    page->SetName(eng::Format("CrossPromotionCampaignPanel_{0}", Ads::ToString(campaign)));

    const bool native = FirebaseHelper::GetInt("CrossPromoNativeAdMode", 0) == 1;
    // This frame belongs to the carousel, not to the page, so each page sets the same scale again.
    // The full size is written back too, because an earlier show may have left it at 0.75.
    if (eng::RectTransform* frame = content_.Get()) {
        const float scale = native ? 0.75f : 1.0f;
        frame->SetLocalScale({scale, scale, scale});
    }
    for (eng::Behaviour* behaviour : page->GetComponentsInChildren<eng::Behaviour>(false))
        if (IsSafeAreaFitter(*behaviour)) behaviour->SetEnabled(!native);

    page->SetActive(true);
    CrossPromoCampaigns& catalogue = CrossPromoCampaigns::Instance();
    std::shared_ptr<eng::Sprite> sprite = catalogue.GetInterstitialCreative(campaign);
    if (auto* image = ChildComponent<eng::Image>(page, ItemCampaignImage)) image->SetSprite(sprite);
    if (eng::SceneObject* footer = GameUtils::DeepChild(page, "ByQuorvinPanel"))
        footer->SetActive(FirebaseHelper::GetInt("CrossPromoFooter", 0) > 0);

    auto panel = std::make_shared<CampaignPanel>();
    panel->Root = page;
    panel->Campaign = campaign;
    // Built from the sprite that was actually fetched, so the reported id matches the picture on
    // the page; without a sprite the id is made from an empty name.
    panel->ImageID = CrossPromoCampaigns::CreateCreativeIdString("i", sprite ? sprite->name : std::string());
    panel->CloseButton = ChildComponent<eng::Button>(page, ItemCloseButtonName);
    panel->SelectButton = ChildComponent<eng::Button>(page, ItemSelectButtonName);

    if (eng::Button* select = panel->SelectButton.Get()) {
        std::vector<eng::Image*> backgrounds;
        CollectBackgrounds(select->GetTransform(), backgrounds);
        // All backgrounds are hidden first and one is shown again, whatever state the prefab left
        // them in.
        for (eng::Image* background : backgrounds) background->Owner()->SetActive(false);
        if (!backgrounds.empty()) {
            // The remote index counts in the order CollectBackgrounds found the images, so
            // reordering the prefab's children changes which button a value selects. With three
            // found, 2 shows the third and 7 falls back to the first.
            const int index = catalogue.GetButtonBackgroundIndex(campaign, static_cast<int>(backgrounds.size()));
            eng::Image* chosen = backgrounds[static_cast<size_t>(index)];
            chosen->Owner()->SetActive(true);
            if (eng::SceneObject* text = GameUtils::DeepChild(chosen->Owner(), "Text")) {
                auto* label = text->GetComponent<eng::LocalizedText>();
                // Added when absent, so a plain text child can be localized too. The configured
                // text serves as both lookup name and fallback, which leaves something to display
                // when it has no translation.
                if (!label) label = text->AddComponent<eng::LocalizedText>();
                const std::string buttonText = catalogue.GetCampaignButtonText(campaign);
                label->SetTranslationName(buttonText);
                label->SetFallbackText(buttonText);
                label->UpdateLocalization();
            }
        }
    }
    return panel;
}

// With a viewport 400 wide and three pages, the content becomes 1200 wide and the pages start at
// 0, 400 and 800. It needs the final page count, so Show calls it after all pages are built.
void CrossPromoCarousel::LayOutPages() {
    eng::RectTransform* viewport = crossPromoViewport_.Get();
    eng::RectTransform* content = crossPromoContent_.Get();
    if (!viewport || !content) return;
    const eng::Rect view = viewport->GetRect();
    // Both horizontal anchors sit on the left edge, so the size delta is the real width; the
    // vertical anchors span the parent, so a delta of 0 means its full height.
    content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({view.width * static_cast<float>(campaignPanels_.size()), 0.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    for (size_t k = 0; k < campaignPanels_.size(); ++k) {
        auto* page = campaignPanels_[k]->Root ? dynamic_cast<eng::RectTransform*>(campaignPanels_[k]->Root->GetTransform())
                                              : nullptr;
        // A page without a usable transform is passed over, but k still counts it, so its slot
        // stays empty and the others keep the position that matches their index.
        if (!page) continue;
        page->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        page->SetPivot({0.0f, 0.5f});
        page->SetSizeDelta({view.width, 0.0f});
        page->SetAnchoredPosition({view.width * static_cast<float>(k), 0.0f});
    }
}

void CrossPromoCarousel::HandlePanelSnapped(int index) {
    LogMessage(this, "HandlingPanelSnapped: index={0}", index);
    const int count = static_cast<int>(campaignPanels_.size());
    // An index outside the row announces nothing, though the arrows below are still updated.
    if (index >= 0 && index < count) OnCampaignPanelShowing.Invoke(*campaignPanels_[static_cast<size_t>(index)]);
    // Of three pages, the first shows only the right arrow, the middle one both and the last only
    // the left; a single page shows neither.
    if (eng::Button* left = MoveLeftButton()) left->Owner()->SetActive(count > 1 && index != 0);
    if (eng::Button* right = MoveRightButton()) right->Owner()->SetActive(count > 1 && index != count - 1);
}

void CrossPromoCarousel::Close() {
    LogMessage(this, "Closing");
    // Restores the rate Show saved, so calling this without a preceding Show would set whatever
    // framerateTarget_ holds, initially 0.
    eng::Application::SetTargetFrameRate(framerateTarget_);
    Owner()->SetActive(false);
    // Only the scene objects are destroyed here. A caller still holding the shared panels from
    // Show keeps the structs, so it must check Root and the buttons before using them.
    for (const auto& panel : campaignPanels_)
        if (eng::SceneObject* root = panel->Root.Get()) eng::Destroy(root);
    campaignPanels_.clear();
    snapChanged_.Reset();
    // Show adds a new paging component each time, so the old one must go or they would pile up on
    // the scroll view.
    if (Testing::Components::ScrollSnap* snap = snap_.Get()) eng::Destroy(snap);
    snap_.Reset();
}

}  // namespace Quorvin::SDK::Components
