#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/startup/AppManager.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/ui/SettingsPopup.h"
#include "shell/navigation/TransitionPanel.h"
#include "games/flight/scene/CanonGameManager.h"
#include "games/merge/album/MergeAlbumManager.h"
#include "games/merge/board/MergeManager.h"
#include "games/petjump/popups/GameQuitPopup.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "progress/player/UserData.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/analytics/AnalyticsService.h"
#include "FlowFixture.h"

namespace {

using shell_tests::FlowFixture;

class FlowManagerTest : public FlowFixture {
protected:
    bool Uncovered() const {
        TransitionPanel* panel = TransitionPanel::Instance();
        return panel && !panel->Blocker()->ActiveSelf() && panel->IsOut();
    }
    /// Starts the root, whose end of start-up runs the launch flow, and waits until the board
    /// is shown and uncovered.
    void LaunchToBoard() {
        ASSERT_TRUE(StartRoot());
        ASSERT_TRUE(StepUntil([&] { return MergeManager::Instance() && Uncovered(); }, 600));
        ads.calls.clear();
    }
    /// The interstitial offers among the advert requests, in order.
    std::vector<std::string> Offers() const {
        std::vector<std::string> out;
        for (const auto& c : ads.calls)
            if (c.rfind("offer ", 0) == 0) out.push_back(c);
        return out;
    }
    static bool BusyPanelShown() {
        eng::SceneObject* busy = eng::SceneObject::Find("BusyPanel");
        return busy != nullptr;
    }
    int ScreenViews(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->Events()) {
            if (e.name != eng::AnalyticsService::kEventScreenView) continue;
            for (const auto& p : e.parameters)
                if (p.name == eng::AnalyticsService::kParameterScreenName && p.value == eng::AnalyticsValue(name)) ++n;
        }
        return n;
    }
};

TEST_F(FlowManagerTest, LaunchLoadsTheCommonUIAndOpensTheBoardWithoutAnAdvert) {
    // The end of start-up runs the launch flow: without a gate in this scene it goes on at once.
    ASSERT_TRUE(StartRoot());
    ASSERT_TRUE(StepUntil([&] { return MergeManager::Instance() && Uncovered(); }, 600));
    EXPECT_TRUE(eng::Log::Contains(">>>> InitAds"));
    EXPECT_NE(CommonUIManager::Instance(), nullptr);
    EXPECT_TRUE(MergeManager::Instance()->Owner()->ActiveInHierarchy());
    EXPECT_EQ(AppManager::CurrentScreen(), "Merge");
    EXPECT_EQ(ScreenViews("Merge"), 1);
    // No offer on the way in; the board is a banner screen.
    EXPECT_TRUE(Offers().empty());
    ASSERT_GE(ads.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(ads.calls.end() - 2, ads.calls.end()),
              (std::vector<std::string>{"banner", "no panel"}));
    EXPECT_EQ(eng::SceneObject::Find("LoaderAnim"), nullptr);  // the first transition took the loader away
}

TEST_F(FlowManagerTest, ScreenChangeCoversClosesOffersOpensNamesAndUncovers) {
    LaunchToBoard();
    ads.answerAtOnce = false;
    std::vector<std::string> answers;
    CommonUIManager::SettingsPopup()->Owner()->SetActive(true);
    CommonUIManager::Popup<GameQuitPopup>(CommonUIManager::kGameQuitPopup)->Show(nullptr, [&] { answers.push_back("cancelled"); });
    ads.calls.clear();

    FlowManager::OpenCreaturesAlbum();
    // 1. Covering: touches are blocked, nothing is closed yet.
    EXPECT_TRUE(TransitionPanel::Instance()->Blocker()->ActiveSelf());
    EXPECT_TRUE(MergeManager::Instance()->Owner()->ActiveSelf());
    EXPECT_TRUE(ads.calls.empty());

    // 2. Full cover: everything closes (the closed popups let the banner be decided again), then
    //    the busy panel shows while the advert is offered.
    ASSERT_TRUE(StepUntil([&] { return !Offers().empty(); }, 120));
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"panel showing", "banner", "no panel", "offer AlbumOpen wait"}));
    EXPECT_FALSE(MergeManager::Instance()->Owner()->ActiveSelf());
    EXPECT_FALSE(CommonUIManager::SettingsPopup()->Owner()->ActiveSelf());
    EXPECT_EQ(answers, std::vector<std::string>{"cancelled"});
    EXPECT_TRUE(BusyPanelShown());
    EXPECT_EQ(MergeAlbumManager::Instance(), nullptr);
    EXPECT_EQ(AppManager::CurrentScreen(), "Merge");
    Step(30);  // the advert takes its time; the screen stays covered
    EXPECT_FALSE(Uncovered());

    // 3. The advert ends: the album is asked to open and the screen is named at once.
    ads.calls.clear();
    ads.Complete();
    EXPECT_EQ(AppManager::CurrentScreen(), "MergeAlbum");
    EXPECT_FALSE(BusyPanelShown());
    EXPECT_EQ(MergeAlbumManager::Instance(), nullptr);  // its scene is still loading

    // 4. The album is ready and uncovers the screen; then the banner is decided.
    ASSERT_TRUE(StepUntil([&] { return Uncovered(); }, 300));
    ASSERT_NE(MergeAlbumManager::Instance(), nullptr);
    EXPECT_TRUE(MergeAlbumManager::Instance()->Owner()->ActiveSelf());
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"banner", "no panel"}));
}

TEST_F(FlowManagerTest, HomeWithAnAdvertOffersMergeOpen) {
    LaunchToBoard();
    FlowManager::BackHome(false);
    ASSERT_TRUE(StepUntil([&] { return Uncovered(); }, 300));
    EXPECT_TRUE(Offers().empty());
    ads.calls.clear();
    FlowManager::BackHome(true);
    Step(2);
    ASSERT_TRUE(StepUntil([&] { return Uncovered(); }, 300));
    EXPECT_EQ(Offers(), std::vector<std::string>{"offer MergeOpen wait"});
    EXPECT_TRUE(MergeManager::Instance()->Owner()->ActiveSelf());
}

TEST_F(FlowManagerTest, MiniGamesOpenAndTheOthersClose) {
    LaunchToBoard();
    FlowManager::OpenCanonGame();
    // Without worlds in the merge data the flying body waits its full 6 s for ground.
    ASSERT_TRUE(StepUntil([&] { return CanonGameManager::Instance() && Uncovered(); }, 600));
    EXPECT_EQ(Offers(), std::vector<std::string>{"offer GamePlayOpen wait"});
    EXPECT_EQ(AppManager::CurrentScreen(), "CanonGame");
    EXPECT_FALSE(MergeManager::Instance()->Owner()->ActiveSelf());
    // The flight game is not a banner screen by default.
    EXPECT_EQ(ads.calls.back(), "hide banner");

    ads.calls.clear();
    FlowManager::OpenPetJumpGame(true);
    ASSERT_TRUE(StepUntil([&] { return PetjumpGameManager::instance() && Uncovered(); }, 300));
    EXPECT_EQ(Offers(), std::vector<std::string>{"offer GamePlayOpen wait"});
    EXPECT_EQ(AppManager::CurrentScreen(), "PetJump");
    EXPECT_TRUE(PetjumpGameManager::instance()->isBonus());
    EXPECT_FALSE(CanonGameManager::Instance()->Owner()->ActiveSelf());

    FlowManager::BackHome(true);
    ASSERT_TRUE(StepUntil([&] { return AppManager::CurrentScreen() == "Merge" && Uncovered(); }, 300));
    EXPECT_FALSE(PetjumpGameManager::instance()->Owner()->ActiveSelf());
    EXPECT_TRUE(MergeManager::Instance()->Owner()->ActiveSelf());
}

TEST_F(FlowManagerTest, GameScenesUnloadOnCloseWhenRemoteAsks) {
    remoteConfig->SetActiveValues({{"UnloadGameScenes", "true"}});
    LaunchToBoard();
    FlowManager::OpenCanonGame();
    // Without worlds in the merge data the flying body waits its full 6 s for ground.
    ASSERT_TRUE(StepUntil([&] { return CanonGameManager::Instance() && Uncovered(); }, 600));
    FlowManager::BackHome(true);
    ASSERT_TRUE(StepUntil([&] { return AppManager::CurrentScreen() == "Merge" && Uncovered(); }, 300));
    EXPECT_EQ(CanonGameManager::Instance(), nullptr);
    EXPECT_EQ(eng::SceneManager::GetSceneByName(CanonGameManager::kSceneName), nullptr);
}

TEST_F(FlowManagerTest, OnboardingSkipsTheOfferOnlyEarlyAndWhenRemoteForbidsIt) {
    struct Case {
        const char* name;
        bool onboardingDone;
        const char* adsWhileOnboarding;
        int merges;
        bool offered;
    } cases[] = {
        {"early, forbidden", false, "false", 3, false},
        {"early, at the limit", false, "false", 4, false},
        {"past the limit", false, "false", 5, true},
        {"allowed", false, "true", 3, true},
        {"onboarding done", true, "false", 0, true},
    };
    remoteConfig->SetActiveValues({{"AdsWhileOnboarding", "true"}});
    LaunchToBoard();
    for (const auto& c : cases) {
        remoteConfig->SetActiveValues({{"AdsWhileOnboarding", c.adsWhileOnboarding}});
        UserData::SetTutorialState(c.onboardingDone ? UserData::TutorialState::DONE
                                                    : UserData::TutorialState::TUTORIAL_MERGE);
        UserData::SetCountMerges(c.merges);
        ads.calls.clear();
        ads.answerAtOnce = false;
        bool opened = false;
        bool busyDuringOffer = false;
        FlowManager::Instance()->SimpleAdShow(Quorvin::SDK::Ads::Enums::AdFlow::AlbumOpen, [&] { opened = true; }, true);
        busyDuringOffer = BusyPanelShown();
        EXPECT_EQ(!Offers().empty(), c.offered) << c.name;
        EXPECT_EQ(busyDuringOffer, c.offered) << c.name;
        EXPECT_EQ(opened, !c.offered) << c.name;
        ads.Complete();
        EXPECT_TRUE(opened) << c.name;
        EXPECT_FALSE(BusyPanelShown()) << c.name;
    }
}

TEST_F(FlowManagerTest, FailingTargetStillHidesTheBusyPanel) {
    LaunchToBoard();
    FlowManager::Instance()->SimpleAdShow(Quorvin::SDK::Ads::Enums::AdFlow::GamePlayOpen,
                                          [] { throw std::runtime_error("target failed"); }, true);
    EXPECT_FALSE(BusyPanelShown());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "target failed"));
}

}  // namespace
