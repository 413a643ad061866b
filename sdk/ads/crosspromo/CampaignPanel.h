#pragma once
// One page of the cross-promotion carousel: its object, its campaign, the creative ids of its
// image ("i-" + sprite name) and of the video played for it ("v-" + clip name, else empty), and
// its close and call-to-action buttons.
#include <string>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "sdk/ads/crosspromo/CrossCampaign.h"

namespace Quorvin::SDK::Components {

struct CampaignPanel {
    eng::Ref<eng::SceneObject> Root;
    Ads::CrossCampaign Campaign = Ads::CrossCampaign::None;
    std::string ImageID;
    eng::Ref<eng::Button> CloseButton;
    eng::Ref<eng::Button> SelectButton;

    const std::string& VideoID() const { return videoID_; }
    void SetVideoID(std::string videoID) { videoID_ = std::move(videoID); }
    /// The page object's name ("" once it is gone).
    std::string Name() const { return Root ? Root->Name() : std::string(); }

private:
    std::string videoID_;
};

/// Raised with the page that becomes the shown page.
using CampaignPanelSnapEvent = eng::Event<const CampaignPanel&>;

}  // namespace Quorvin::SDK::Components
