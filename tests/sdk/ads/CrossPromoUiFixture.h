/*
 * Splits the setup of an interface test in two. SetUp prepares the screen, the creatives of three
 * campaigns and the tracking object; Build then creates the interface, once the test has added its
 * own videos and remote values. The canvas, carousel and banner pointers are null until Build has
 * run, so lookups belong after it.
 */
#pragma once
// The shipped cross-promotion interface (carousel, page template, video, finger hint, banner)
// under a "CrossProCanvas" of its own, against the test's creatives.
#include "content/templates/shell/CrossPromotionTemplates.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/display/Screen.h"
#include "sdk/ads/crosspromo/CrossPromoBanner.h"
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "tests/sdk/ads/CrossPromoFixture.h"

namespace crosspromo_tests {

class CrossPromoUiFixture : public CrossPromoFixture {
protected:
    using CrossPromoCarousel = Quorvin::SDK::Components::CrossPromoCarousel;

    void SetUp() override {
        CrossPromoFixture::SetUp();
        // A fixed portrait size keeps layout results the same from test to test.
        eng::Screen::SetSize(540, 960);
        AddBasicCreatives({CrossCampaign::Rurazu, CrossCampaign::Tarvel, CrossCampaign::Murvale});
        eng::SceneObject::Create("Tracking")->AddComponent<Quorvin::SDK::Tracking::TrackingManager>();
    }

    /// Builds the interface (after the test added its creatives and remote values).
    void Build() {
        canvas = content::OverlayCanvas("CrossProCanvas", nullptr, content::kCrossPromoCanvasSortingOrder);
        content::AddCrossPromotion(canvas->GetTransform());
        Quorvin::SDK::Utilities::CanvasUtils::SetCanvas("CrossProCanvas");
        // Find searches below canvas, so both lookups must follow the filling of the canvas.
        carousel = Find("CrossPromoCarousel")->GetComponent<CrossPromoCarousel>();
        banner = Find("CrossPromoBanner")->GetComponent<Quorvin::SDK::Ads::CrossPromoBanner>();
    }

    eng::SceneObject* Find(const std::string& name) const {
        return Quorvin::SDK::Utilities::GameUtils::DeepChild(canvas, name);
    }
    // An object that is active itself but sits under a hidden parent counts as not active. An
    // unknown name also gives false, so a misspelt name looks like a hidden object.
    bool Active(const std::string& name) const {
        eng::SceneObject* object = Find(name);
        return object && object->ActiveInHierarchy();
    }

    eng::SceneObject* canvas = nullptr;
    CrossPromoCarousel* carousel = nullptr;
    Quorvin::SDK::Ads::CrossPromoBanner* banner = nullptr;
};

}  // namespace crosspromo_tests
