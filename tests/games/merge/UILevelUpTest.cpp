/*
 * Plays the claim of a level-up popup against a scripted advert network and checks that the reward
 * is credited once and the completion callback runs once. The shared fixture builds the popup's
 * scene tree by hand beside a coin-fly effect, and leaves it inactive. A test then shows the popup
 * with a counting callback, closes it, and compares counter, coin balance and state. The
 * parameterised suite sets a remote value first so that there is a reward; the zero test leaves it
 * out and expects completion within the Close call itself.
 */
#include "games/merge/popups/UILevelUp.h"

#include <gtest/gtest.h>

#include "games/common/FlyCoinsEngine.h"
#include "games/merge/MergeElementsFixture.h"
#include "platform/engine/core/Log.h"
#include "platform/render/camera/Camera.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "support/FakeAdNetwork.h"

namespace merge_tests {
namespace {

using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using AdType = Quorvin::SDK::Ads::Enums::AdType;

struct ClaimRow {
    const char* name;
    std::optional<AdResult> result;  // none: no advert available
};

class UILevelUpFixture : public MergeElementsFixture {
protected:
    void SetUp() override {
        MergeElementsFixture::SetUp();
        net = std::make_shared<testing_support::FakeAdNetwork>("Standard");
        // Hands out the same shared fake that net points to, so what a test scripts on net later
        // reaches the network in use. It is set before Initialize and Init run.
        host->standardNetwork = [n = net](bool) { return n; };
        host->Initialize();
        Quorvin::SDK::AdManager::Instance()->Init(true);
        eng::SceneObject* coins = eng::SceneObject::Create("FlyCoins");
        eng::SceneObject::Create("CoinsVfxCam", coins->GetTransform())->AddComponent<eng::Camera>();
        auto* fly = coins->AddComponent<FlyCoinsEngine>();
        RegisterElement("Tests/Coin", Kind::Vehicle);
        fly->coinsPrefab = eng::Resources::Load<eng::Template>("Tests/Coin");

        eng::SceneObject* screen = eng::SceneObject::Create("LevelUpPanel");
        eng::SceneObject::Create("LevelUpsCam", screen->GetTransform())->AddComponent<eng::Camera>();
        eng::SceneObject* canvas = Child(screen, "Canvas");
        eng::SceneObject* root = Child(canvas, "LevelUp");
        Child(root, "CreaturePlaceholder");
        Child(root, "IncubatorPlaceholder");
        eng::CreateUIObject("Text", Child(root, "CreatureName")->GetTransform())->AddComponent<eng::Label>();
        Child(root, "Button_Claim");
        popup = root->AddComponent<UILevelUp>();
        popup->timeLimit = false;
        root->SetActive(false);
        UserData::SetTutorialState(UserData::TutorialState::DONE);
    }
    std::shared_ptr<testing_support::FakeAdNetwork> net;
    UILevelUp* popup = nullptr;
};

class UILevelUpTest : public UILevelUpFixture, public ::testing::WithParamInterface<ClaimRow> {};

TEST_P(UILevelUpTest, ClaimPaysOncePerShowWhateverTheAdvert) {
    SetRemote({{"LevelUnlockValuePerSeries", "5"}});
    // Run after SetRemote so that the parameters take in the new value before the popup is shown.
    data->CalcParams();
    const ClaimRow& row = GetParam();
    net->SetReady(AdType::Interstitial, row.result.has_value());
    // Without an advert there is no outcome to script; the false readiness alone decides that row.
    if (row.result) net->autoResult = *row.result;
    const double before = UserData::Coins().Val();
    int finished = 0;
    popup->Show(GameElementType::Creature, 3, {270, 900, 10}, [&] { ++finished; });
    ASSERT_TRUE(popup->IsOpen());
    popup->Close();
    popup->Close();  // a double press
    const double reward = popup->coinsClaim().Val();
    // With a reward of 0 the balance check below would pass even if nothing was credited.
    ASSERT_GT(reward, 0);
    StepUntil([&] { return finished > 0; }, 60 * 20);
    // One more second, so that a late second callback or credit from the double press would still
    // be counted.
    Step(60);
    EXPECT_EQ(finished, 1);
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), before + reward);
    EXPECT_EQ(popup->GetState(), UIShowCreature::State::CLOSING);
}

INSTANTIATE_TEST_SUITE_P(Adverts, UILevelUpTest,
                         ::testing::Values(ClaimRow{"watched", AdResult::Finished}, ClaimRow{"failed", AdResult::Failed},
                                           ClaimRow{"skipped", AdResult::Skipped}, ClaimRow{"unavailable", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

class UILevelUpZeroTest : public UILevelUpFixture {};

TEST_F(UILevelUpZeroTest, ZeroRewardCompletesAtOnceAndStaysOpen) {
    int finished = 0;
    popup->Show(GameElementType::Creature, 3, {270, 900, 10}, [&] { ++finished; });
    popup->Close();
    // No frame is stepped between Close and this check, so the callback must have run
    // synchronously.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(popup->GetState(), UIShowCreature::State::SHOW);
}

}  // namespace
}  // namespace merge_tests
