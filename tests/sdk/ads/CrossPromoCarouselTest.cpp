/*
 * Drives the cross-promotion carousel through a built UI and checks what a player would see: pages
 * and arrows, the turn of the video, native mode and the call-to-action button. A test sets remote
 * values, calls Build, optionally Record, and then Open, which shows a list of campaigns and steps
 * one frame so that paging can start. From there it presses buttons by object name and reads the
 * active state of objects, the returned panels and the recorded page events. Tests that compare
 * several settings destroy the old canvas and build again.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/controls/ScrollView.h"
#include "sdk/ads/crosspromo/CrossVideoController.h"
#include "sdk/ads/crosspromo/ScrollSnap.h"
#include "shell/fitting/ResizeBySafeAreaTop.h"
#include "tests/sdk/ads/CrossPromoUiFixture.h"

namespace crosspromo_tests {
namespace {

using C = CrossCampaign;
using List = std::vector<CrossCampaign>;
using Quorvin::SDK::Components::CampaignPanel;

class CrossPromoCarouselTest : public CrossPromoUiFixture {
protected:
    // Both lists are emptied before Show because opening the carousel already raises the event for
    // its first page; clearing afterwards would lose it.
    void Open(const List& campaigns) {
        pages.clear();
        shown.clear();
        panels = carousel->Show(campaigns);
        Step();  // the paging component starts
    }
    // Has to be called after Build, which makes the carousel, and before Open to catch the first
    // page. One call is enough for several shows, and a second would record each page twice.
    void Record() {
        carousel->OnCampaignPanelShowing.Add([this](const CampaignPanel& p) { shown.push_back(p.Campaign); });
    }
    std::vector<std::shared_ptr<CampaignPanel>> panels;
    std::vector<std::string> pages;
    List shown;
};

TEST_F(CrossPromoCarouselTest, OnePageHasNoPaging) {
    Build();
    Record();
    Open({C::Tarvel});
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->Name(), "CrossPromotionCampaignPanel_Tarvel");
    // The id is the letter i joined to the creative's file name, here 01-Tarvel-image.
    EXPECT_EQ(panels[0]->ImageID, "i-01-Tarvel-image");
    EXPECT_FALSE(Active("MoveLeftButton"));
    EXPECT_FALSE(Active("MoveRightButton"));
    EXPECT_FALSE(Find("CrossPromoScrollRect")->GetComponent<eng::ScrollView>()->Enabled());
    EXPECT_EQ(shown, List{C::Tarvel});
    EXPECT_TRUE(carousel->Owner()->ActiveSelf());
}

TEST_F(CrossPromoCarouselTest, ArrowsFollowThePageAndEachPressRaisesOneEvent) {
    // Sets a rate other than 60 first, so that the raise to 60 during the show and the return to
    // 30 on Close can both be told apart from doing nothing.
    eng::Application::SetTargetFrameRate(30);
    Build();
    Record();
    Open({C::Murvale, C::Rurazu, C::Tarvel});
    EXPECT_EQ(eng::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Find("CrossPromoScrollRect")->GetComponent<eng::ScrollView>()->Enabled());
    struct Row {
        const char* press;
        bool left, right;
        C page;
    };
    EXPECT_FALSE(Active("MoveLeftButton"));
    EXPECT_TRUE(Active("MoveRightButton"));
    // The walk goes 0, 1, 2, 1, 0 over three pages. The left arrow is hidden on page 0 and the
    // right one on page 2; the middle page shows both, reached from either side.
    for (const Row& row : {Row{"MoveRightButton", true, true, C::Rurazu}, Row{"MoveRightButton", true, false, C::Tarvel},
                           Row{"MoveLeftButton", true, true, C::Rurazu}, Row{"MoveLeftButton", false, true, C::Murvale}}) {
        SCOPED_TRACE(row.press);
        // Emptied before the press, so the list compared below holds the events of this press
        // alone and a doubled event would fail.
        shown.clear();
        ASSERT_TRUE(Find(row.press)->GetComponent<eng::Button>()->Press());
        EXPECT_EQ(shown, List{row.page});
        EXPECT_EQ(Active("MoveLeftButton"), row.left);
        EXPECT_EQ(Active("MoveRightButton"), row.right);
        // The event and the arrows are checked at once, before any frame passes. These frames then
        // let the scrolling come to rest before the next press.
        Step(60);
    }
    carousel->Close();
    EXPECT_EQ(eng::Application::TargetFrameRate(), 30);
    EXPECT_FALSE(carousel->Owner()->ActiveSelf());
    // The pages and the paging component are checked one frame after Close, which leaves time for
    // their removal to take effect.
    Step();
    EXPECT_EQ(Find("CrossPromoContent")->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(Find("CrossPromoScrollRect")->GetComponent<Quorvin::Testing::Components::ScrollSnap>(), nullptr);

    // A later show: the arrow reaches only the new paging component.
    Open({C::Rurazu, C::Tarvel});
    shown.clear();
    ASSERT_TRUE(Find("MoveRightButton")->GetComponent<eng::Button>()->Press());
    EXPECT_EQ(shown, List{C::Tarvel});
    // Two shows have attached to this button by now. A count of 1 means that Close or the second
    // show took the first listener off; with 2, one press would move two pages or reach a removed
    // component.
    EXPECT_EQ(Find("MoveRightButton")->GetComponent<eng::Button>()->onClick.Count(), 1u);
}

TEST_F(CrossPromoCarouselTest, PagesAreLaidOutAtTheViewportWidth) {
    Build();
    Open({C::Murvale, C::Rurazu, C::Tarvel});
    auto* snap = Find("CrossPromoScrollRect")->GetComponent<Quorvin::Testing::Components::ScrollSnap>();
    ASSERT_TRUE(snap && snap->IsInitialized());
    const float width = static_cast<eng::RectTransform*>(Find("CrossPromoViewport")->GetTransform())->GetRect().width;
    EXPECT_GT(width, 0);
    // Positions are those of the content, which moves left to reach a later page, so x falls by
    // one viewport width per page.
    EXPECT_NEAR(snap->PagePosition(0).x - snap->PagePosition(1).x, width, 1e-2f);
    EXPECT_NEAR(snap->PagePosition(1).x - snap->PagePosition(2).x, width, 1e-2f);
}

TEST_F(CrossPromoCarouselTest, VideoTurnFollowsTheCounter) {
    AddVideo(C::Rurazu, "01-rurazu-clip", 300);
    struct Row {
        const char* name;
        std::map<std::string, std::string> remote;
        std::vector<bool> videos;
    };
    // The first show has a video whenever videos are on, and the maximum is the distance to the
    // next: with 3 they come at shows 1, 4 and 7, with 1 at each show. A maximum of 0 turns them
    // off, as does mode 0.
    for (const Row& row : {Row{"default 2", {}, {true, false, true, false, true}},
                           Row{"max 3", {{"CrossPromoVideoCounterMax", "3"}}, {true, false, false, true, false, false, true}},
                           Row{"max 1", {{"CrossPromoVideoCounterMax", "1"}}, {true, true, true}},
                           Row{"max 0", {{"CrossPromoVideoCounterMax", "0"}}, {false, false}},
                           Row{"mode 0", {{"CrossPromoVideoMode", "0"}}, {false, false, false}}}) {
        SCOPED_TRACE(row.name);
        // Catalogue, canvas and remote values are renewed for each row, so its first show does not
        // depend on how many shows the row before made. The values have to be fetched before Build
        // and Show read them.
        CrossPromoCampaigns::ResetForTests();
        if (canvas) eng::DestroyNow(canvas);
        Remote(row.remote);
        Build();
        for (size_t i = 0; i < row.videos.size(); ++i) {
            Open({C::Rurazu, C::Tarvel});
            EXPECT_EQ(CrossPromoCarousel::IsLastVideo(), row.videos[i]) << i;
            EXPECT_EQ(Active("CrossVideo"), row.videos[i]) << i;
            EXPECT_EQ(panels[0]->VideoID(), row.videos[i] ? "v-01-rurazu-clip" : "") << i;
            // The second panel has no video id on any turn, since the video belongs to the first
            // campaign of the list.
            EXPECT_EQ(panels[1]->VideoID(), "");
            carousel->Close();
            // Switched off by hand so that the next active check speaks for the next show and not
            // for a leftover of this one.
            Find("CrossVideo")->SetActive(false);
            Step();
        }
        // Without videos the counter stays where the first show read it.
        if (row.remote.count("CrossPromoVideoMode")) {
            EXPECT_EQ(carousel->VideoCounter(), 2);
        }
    }
}

TEST_F(CrossPromoCarouselTest, NoVideoForAFirstCampaignWithoutOne) {
    AddVideo(C::Rurazu, "01-rurazu-clip", 300);
    Build();
    // The clip belongs to Rurazu, which is second here. The carousel does not search further down
    // the list for a campaign with a video.
    Open({C::Tarvel, C::Rurazu});
    EXPECT_FALSE(CrossPromoCarousel::IsLastVideo());
    EXPECT_FALSE(Active("CrossVideo"));
}

TEST_F(CrossPromoCarouselTest, NativeModeScalesTheFrameAndTurnsSafeAreaFittingOff) {
    for (bool native : {true, false}) {
        SCOPED_TRACE(native);
        if (canvas) eng::DestroyNow(canvas);
        // The footer value is set opposite to native mode, so the panel check below covers both
        // settings together.
        Remote({{"CrossPromoNativeAdMode", native ? "1" : "0"}, {"CrossPromoFooter", native ? "0" : "1"}});
        Build();
        Open({C::Rurazu, C::Tarvel});
        EXPECT_FLOAT_EQ(Find("Content")->GetTransform()->LocalScale().x, native ? 0.75f : 1.0f);
        for (const auto& panel : panels) {
            auto* fitter = Quorvin::SDK::Utilities::GameUtils::DeepChild(panel->Root.Get(), "TopBar")
                               ->GetComponent<ResizeBySafeAreaTop>();
            EXPECT_EQ(fitter->Enabled(), !native);
            EXPECT_EQ(Quorvin::SDK::Utilities::GameUtils::DeepChild(panel->Root.Get(), "ByQuorvinPanel")->ActiveSelf(),
                      !native);
        }
        carousel->Close();
    }
}

TEST_F(CrossPromoCarouselTest, CallToActionTakesTheCampaignsColourAndText) {
    // Three cases of colour: Tarvel has a valid index, Rurazu has none and gets the default, and
    // Murvale's 7 is beyond the three backgrounds and falls back to the first.
    Remote({{"CrossPromoTarvelButtonColor", "0"}, {"CrossPromoTarvelButtonText", "PLAY NOW"},
            {"CrossPromoMurvaleButtonColor", "7"}});
    Build();
    Open({C::Tarvel, C::Rurazu, C::Murvale});
    // Joins the names of the active backgrounds, so two active at once give a text such as
    // RedBtnBlueBtn and fail the comparison, and none gives an empty text.
    auto active = [](const std::shared_ptr<CampaignPanel>& p) {
        std::string name;
        for (const char* bg : {"RedBtn", "BlueBtn", "PurpleBtn"})
            if (Quorvin::SDK::Utilities::GameUtils::DeepChild(p->Root.Get(), bg)->ActiveSelf()) name += bg;
        return name;
    };
    EXPECT_EQ(active(panels[0]), "RedBtn");
    EXPECT_EQ(active(panels[1]), "PurpleBtn");
    EXPECT_EQ(active(panels[2]), "RedBtn");
    // The text is read from the background that is active for this panel, because the label sits
    // below it.
    auto* label = Quorvin::SDK::Utilities::GameUtils::DeepChild(panels[0]->Root.Get(), "RedBtn")
                      ->GetTransform()->Find("Text")->Owner()->GetComponent<eng::Label>();
    EXPECT_EQ(label->Text(), "PLAY NOW");
}

}  // namespace
}  // namespace crosspromo_tests
