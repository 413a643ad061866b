/*
 * Checks the cross-promotion content from its data up to its scene objects: which campaigns have
 * creatives, how damaged texture records are registered, which children the templates hold, and
 * how the canvases stack. The tests share a fixture that installs a fake remote config, the
 * main-thread dispatcher and a fake application helper before each body runs. The damaged-record
 * test also redirects the application's content path for a while and puts it back before it loads
 * anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "content/templates/shell/CrossPromotionTemplates.h"
#include "content/templates/shell/ShellPanels.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/assets/Sprite.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectMask.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/startup/ApplicationHelper.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"
#include "support/InstallFake.h"

namespace {

using Quorvin::SDK::Ads::CrossCampaign;
using Quorvin::SDK::Ads::CrossPromoCampaigns;
using Quorvin::SDK::Ads::PlayableAction;

class CrossPromotionContentTest : public testing_support::EngineFixture {
protected:
    // The base fixture is set up first, and the fakes are put on top of it. The host gets the real
    // package name, the same value the first test expects in the catalogue's row for this game.
    void SetUp() override {
        EngineFixture::SetUp();
        testing_support::InstallFake<eng::FakeRemoteConfig>(eng::Services::InstallRemoteConfig);
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        host = testing_support::FakeApplicationHelper::CreateWithAdManager();
        host->packageName = ApplicationHelper::kPackageName;
    }
    testing_support::FakeApplicationHelper* host = nullptr;
};

TEST_F(CrossPromotionContentTest, ShippedCreativesBuildTheCatalogue) {
    CrossPromoCampaigns& catalogue = CrossPromoCampaigns::Instance();
    // The game does not advertise itself, so its own campaign has no creatives and must come back
    // as null.
    EXPECT_EQ(catalogue.Creatives(CrossCampaign::ZibbyMerge), nullptr);
    std::vector<CrossCampaign> withImages;
    // Campaigns without images are skipped here, not failed. The exact list expected below catches
    // one that lost its images, while each campaign that has them must also supply a banner and an
    // interstitial.
    for (CrossCampaign c : CrossPromoCampaigns::AllCampaigns()) {
        if (!catalogue.IsCampaignHasImages(c)) continue;
        withImages.push_back(c);
        EXPECT_TRUE(catalogue.IsCampaignHasBanners(c)) << Quorvin::SDK::Ads::ToString(c);
        EXPECT_NE(catalogue.GetInterstitialCreative(c), nullptr);
        EXPECT_NE(catalogue.GetBannerCreative(c), nullptr);
    }
    // The comparison is by order as well as by content: withImages follows the order of
    // AllCampaigns, and GetAvailableCampaigns must return the same sequence.
    EXPECT_EQ(withImages, (std::vector<CrossCampaign>{CrossCampaign::Rurazu, CrossCampaign::Tarvel, CrossCampaign::Murvale}));
    EXPECT_EQ(catalogue.GetAvailableCampaigns(false), withImages);

    auto clip = catalogue.GetVideoCreative(CrossCampaign::Rurazu);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->FrameCount(), 0u);
    // The playable record is looked up by the clip's name, so renaming the clip without its record
    // makes this lookup fail.
    const auto* record = CrossPromoCampaigns::TryGetPlayableData(clip->name);
    ASSERT_NE(record, nullptr);
    // The count is asserted before indexing, since the next two lines read entries 0 and 1. The
    // first pause lets the clip go on and the second opens the link.
    ASSERT_EQ(record->pauseData.size(), 2u);
    EXPECT_EQ(record->pauseData[0].action, PlayableAction::Continue);
    EXPECT_EQ(record->pauseData[1].action, PlayableAction::OpenLink);
    for (const auto& pause : record->pauseData) {
        // Frames count from zero, so a pause must lie below the frame count: in a clip of 100
        // frames the last usable pause frame is 99. A pause also needs at least one point.
        EXPECT_LT(pause.frame, static_cast<int>(clip->FrameCount()));
        EXPECT_FALSE(pause.points.empty());
    }
    // Each campaign of the table has a ten-digit store id; the game's own row is the host's.
    for (const auto& [campaign, row] : CrossPromoCampaigns::CrossCampaignInfo()) {
        EXPECT_EQ(row.storeId.size(), 10u);
        EXPECT_EQ(row.code.size(), 3u);
    }
    EXPECT_EQ(CrossPromoCampaigns::CrossCampaignInfo().at(CrossCampaign::ZibbyMerge).packageId,
              ApplicationHelper::kPackageName);
    // Problems reported to the host as exceptions would not fail the checks above by themselves,
    // so the list is examined at the end.
    EXPECT_TRUE(host->exceptions.empty());
}

// A texture record whose size is not a positive number (text, an object, a list, missing) or
// that is no JSON object is left out with an error; the others still register.
TEST_F(CrossPromotionContentTest, DamagedTextureRecordsAreLeftOutAndTheOthersRegister) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(dataDir) / "content";
    // A folder of no campaign: the catalogue the other tests read is left as shipped.
    const fs::path images = content / "data" / "CrossPromotion" / "Nowhere" / "Images";
    fs::create_directories(images);
    // One good record stands among seven damaged ones, and the file name doubles as the case name.
    // "negative" is a number but not a positive one, "array" is valid JSON of the wrong shape, and
    // "broken" stops in the middle of a key.
    const std::pair<const char*, const char*> files[] = {
        {"good", R"({"width": 320, "height": 480})"},
        {"text", R"({"width": "320", "height": 480})"},
        {"object", R"({"width": {"px": 320}, "height": 480})"},
        {"list", R"({"width": 320, "height": [480]})"},
        {"missing", R"({"width": 320})"},
        {"negative", R"({"width": -320, "height": 480})"},
        {"array", R"([320, 480])"},
        {"broken", R"({"width": 320, "heig)"},
    };
    // Each stream is a temporary that closes at the end of its statement, so every file is
    // completely written before registration reads the folder.
    for (const auto& [name, text] : files) std::ofstream(images / (std::string(name) + ".json")) << text;
    const std::string shipped = eng::Application::ContentPath();
    eng::Application::SetContentPath(content.string());
    // Capture has to be on before registration, because the error lines are searched for only
    // afterwards.
    eng::Log::SetCapture(true);
    // An exception is recorded as a failure without leaving the test, so the shipped content path
    // on the next line is restored either way.
    EXPECT_NO_THROW(content::RegisterCrossPromotion());
    eng::Application::SetContentPath(shipped);
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        const bool good = std::string(name) == "good";
        // One expectation serves both outcomes: the sprite must load for "good" and must be null
        // for every other name.
        EXPECT_EQ(eng::Resources::Load<eng::Sprite>(std::string("CrossPromotion/Nowhere/Images/") + name) != nullptr, good);
        if (!good) {
            // The error must name the file, for example "text.json' needs a width", so one damaged
            // record's message cannot stand in for another's.
            EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, std::string(name) + ".json' needs a width"));
        }
    }
}

// Children are found by name at any depth, so renaming one in a template breaks the code that
// looks it up. The loops use EXPECT with the name attached, so a single run lists every missing
// child.
TEST_F(CrossPromotionContentTest, TemplatesHoldEveryChildTheCodeLooksUp) {
    namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
    eng::SceneObject* canvas = eng::CreateUIObject("CrossProCanvas");
    content::AddCrossPromotion(canvas->GetTransform());
    eng::SceneObject* carousel = GameUtils::DeepChild(canvas, "CrossPromoCarousel");
    ASSERT_NE(carousel, nullptr);
    EXPECT_NE(carousel->GetComponent<Quorvin::SDK::Components::CrossPromoCarousel>(), nullptr);
    // The carousel starts inactive, and the lookups below must still find its children in that
    // state.
    EXPECT_FALSE(carousel->ActiveSelf());
    for (const char* name : {"CrossPromoScrollRect", "CrossPromoViewport", "CrossPromoContent", "Content", "CrossVideo",
                             "VideoTexture", "CircleFilling", "VideoCloseButton", "FingerHint", "Finger",
                             "MoveLeftButton", "MoveRightButton"})
        EXPECT_NE(GameUtils::DeepChild(carousel, name), nullptr) << name;
    EXPECT_NE(GameUtils::DeepChild(canvas, "CrossPromoBanner"), nullptr);
    EXPECT_NE(GameUtils::DeepChild(carousel, "CrossPromoViewport")->GetComponent<eng::RectMask>(), nullptr);

    // The campaign page is a template of its own, not part of what AddCrossPromotion builds, so it
    // is instantiated separately and its children are looked up under it.
    eng::SceneObject* page = eng::Instantiate(content::kCrossPromoPanelTemplate, canvas->GetTransform());
    ASSERT_NE(page, nullptr);
    for (const char* name : {"CampaignImage", "ByQuorvinPanel", "SelectButton", "RedBtn", "BlueBtn", "PurpleBtn", "Text",
                             "CloseButton"})
        EXPECT_NE(GameUtils::DeepChild(page, name), nullptr) << name;
}

}  // namespace

namespace {

TEST_F(CrossPromotionContentTest, CarouselDrawsAboveTheTransitionCoverAndToastsAboveTheCarousel) {
    // A screen change's advert plays while the transition panel covers the screen.
    eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
    content::AddShellPanels(root->GetTransform());
    // Gives the sorting order of the canvas on the named panel itself. A missing panel gives -1,
    // which fails the comparisons below instead of passing unnoticed.
    auto order = [root](const char* name) {
        eng::Transform* t = Quorvin::SDK::Utilities::GameUtils::DeepChild(root->GetTransform(), name);
        return t ? t->Owner()->GetComponent<eng::Canvas>()->SortingOrder() : -1;
    };
    // This must hold first: with a missing panel at -1, the carousel's order would beat it and the
    // next check would prove nothing.
    ASSERT_GT(order("TransitionPanel"), 0);
    EXPECT_GT(content::kCrossPromoCanvasSortingOrder, order("TransitionPanel"));
    EXPECT_GT(order("InAppMessage"), content::kCrossPromoCanvasSortingOrder);
}

}  // namespace
