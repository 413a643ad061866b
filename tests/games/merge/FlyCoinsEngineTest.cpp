/*
 * Checks coin flights from request to landing, including the advert that may come before them. The
 * fixture sets up an advert manager on a fake network and a FlyCoinsEngine with a camera and a
 * coin template; Fly then starts a flight whose callbacks write to afterAd and arrived. A flight
 * becomes a job in animJobs, moves through scatter, delay and finish as frames are stepped,
 * returns its sprites to the pool, and the camera goes off once no job is left. Most checks
 * compare the job list, the pool count and the two callback records.
 */
#include "games/common/FlyCoinsEngine.h"

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/ads/manager/AdManager.h"
#include "shell/navigation/FlowManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeApplicationHelper.h"

namespace {

using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using AdType = Quorvin::SDK::Ads::Enums::AdType;
using JobState = FlyCoinsEngine::FlyCoinsJob::JobState;

constexpr const char* kToast = "Ad Not Available. Check your internet connection.";

class FlyCoinsEngineTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Services::InstallRemoteConfig(std::make_unique<eng::FakeRemoteConfig>());
        eng::Services::InstallAnalytics(std::make_unique<eng::FakeAnalytics>());
        host = testing_support::FakeApplicationHelper::CreateWithAdManager();
        net = std::make_shared<testing_support::FakeAdNetwork>("Standard");
        // The lambda keeps a copy of the shared pointer, so the manager and the tests work on the
        // same fake, and a test can still change its readiness and result after SetUp.
        host->standardNetwork = [n = net](bool) { return n; };
        host->Initialize();
        Quorvin::SDK::AdManager::Instance()->Init(true);

        nlohmann::json json = {{"layers", {{{"name", "Base Layer"}, {"defaultState", "InfiniteRotation"},
                                            {"states", {{{"name", "InfiniteRotation"}, {"length", 1}, {"loop", true}}}}}}}};
        auto controller = eng::AnimatorController::FromJson(json, "Coin");
        eng::Resources::RegisterTemplate("Tests/Coin", [controller](eng::Transform* parent) {
            eng::SceneObject* coin = eng::SceneObject::Create("Coin", parent);
            coin->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(controller);
            return coin;
        });
        eng::SceneObject* root = eng::SceneObject::Create("FlyCoins");
        eng::SceneObject::Create("CoinsVfxCam", root->GetTransform())->AddComponent<eng::Camera>();
        engineBehaviour = root->AddComponent<FlyCoinsEngine>();
        engineBehaviour->coinsPrefab = eng::Resources::Load<eng::Template>("Tests/Coin");
        // The template gets the same name as the objects it creates, since the pool finds sprites
        // for reuse by name.
        engineBehaviour->coinsPrefab->name = "Coin";
        engineBehaviour->gemPrefab = engineBehaviour->coinsPrefab;
    }

    /// Starts a coin flight; records its callbacks.
    bool Fly(std::optional<AdFlow> ad, double amount, bool give = false, bool wait = false) {
        return engineBehaviour->FlyObject(
            FlyCoinsEngine::ObjectType::Coins, {100, 100, 10}, {400, 800, 10}, ad, GameCurrencyType(amount),
            [this](bool granted) { afterAd.push_back(granted); }, [this] { ++arrived; }, give, wait);
    }
    eng::SceneObject* Camera() { return engineBehaviour->coinVfxCam()->Owner(); }

    testing_support::FakeApplicationHelper* host = nullptr;
    std::shared_ptr<testing_support::FakeAdNetwork> net;
    FlyCoinsEngine* engineBehaviour = nullptr;
    // A list instead of a flag, so that a callback run twice shows up as an extra entry.
    std::vector<bool> afterAd;
    int arrived = 0;
};

TEST_F(FlyCoinsEngineTest, SpriteCountFollowsTheWholePartOfTheAmount) {
    // Zero still gives one sprite, 4.9 is cut to 4 and not rounded to 5, and 37 and 1001 both stop
    // at the ceiling of ten.
    for (auto [amount, sprites] : std::vector<std::pair<double, int>>{{0, 1}, {1, 1}, {37, 10}, {1001, 10}, {4.9, 4}}) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(FlyCoinsEngine::SpriteCount(GameCurrencyType(amount)), sprites);
    }
    Fly(std::nullopt, 37);
    ASSERT_EQ(engineBehaviour->animJobs().size(), 1u);
    EXPECT_EQ(engineBehaviour->animJobs()[0].usedCoinsInfo.size(), 10u);
}

TEST_F(FlyCoinsEngineTest, PhasesScatterWaitAndFlyToTheSlowestSprite) {
    EXPECT_FALSE(Camera()->ActiveSelf());
    ASSERT_TRUE(Fly(std::nullopt, 5));
    EXPECT_EQ(afterAd, std::vector<bool>{true});
    EXPECT_TRUE(Camera()->ActiveSelf());
    // This reference is read only before the first step. Later checks fetch the job again, because
    // stepping can change the list and in the end empties it.
    const auto& job = engineBehaviour->animJobs()[0];
    EXPECT_FLOAT_EQ(job.usedCoinsInfo[0].animTime, 0.9f) << "the first sprite takes exactly the flight time";
    float longest = 0;
    for (const auto& c : job.usedCoinsInfo) {
        // Other sprites may be quicker, but not below 0.54, which is 0.6 of the 0.9 flight time;
        // the tiny allowance covers float rounding.
        EXPECT_GE(c.animTime, 0.54f - 1e-5f);
        longest = std::max(longest, c.animTime);
    }
    EXPECT_EQ(job.jobState, JobState::ANIM_FIRST);
    Step(19, 0.016f);  // 0.304 s
    EXPECT_EQ(engineBehaviour->animJobs()[0].jobState, JobState::ANIM_DELAY);
    Step(11, 0.016f);  // + 0.176 s
    EXPECT_EQ(engineBehaviour->animJobs()[0].jobState, JobState::ANIM_FINISH);
    // Stops just before the slowest sprite lands. With a longest time of 0.9, 0.9 / 0.016 is cut
    // to 56, and 55 frames make 0.88 s; the three frames that follow reach 0.928 s, so the
    // callback has to fall between the two checks.
    Step(static_cast<int>(longest / 0.016f) - 1, 0.016f);
    EXPECT_EQ(arrived, 0);
    Step(3, 0.016f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(Camera()->ActiveSelf());
    EXPECT_TRUE(engineBehaviour->animJobs().empty());
    EXPECT_EQ(engineBehaviour->objectsPool().GeReadyCount(), 5);
    Step(60);
    EXPECT_EQ(arrived, 1);
}

TEST_F(FlyCoinsEngineTest, OverlappingFlightsShareTheCamera) {
    Fly(std::nullopt, 2);
    Step(30);
    Fly(std::nullopt, 3);
    EXPECT_EQ(engineBehaviour->GetNumOfActiveAnimations(), 2);
    StepUntil([&] { return arrived == 1; });
    EXPECT_TRUE(Camera()->ActiveSelf()) << "the second flight still runs";
    EXPECT_FALSE(engineBehaviour->IsFree());
    StepUntil([&] { return arrived == 2; });
    EXPECT_FALSE(Camera()->ActiveSelf());
    EXPECT_TRUE(engineBehaviour->IsFree());
    Step(60);
    EXPECT_EQ(arrived, 2);
    // The two earlier flights left 2 + 3 = 5 sprites in the pool and this one takes five, so an
    // empty pool shows that the old ones were used.
    Fly(std::nullopt, 5);
    EXPECT_EQ(engineBehaviour->objectsPool().GeReadyCount(), 0) << "sprites are reused by name";
}

TEST_F(FlyCoinsEngineTest, ForceFinishDuringTheWaitRunsCallbacksAndReturnsSprites) {
    Fly(std::nullopt, 4);
    // 20 frames of 0.016 s make 0.32 s, which is past the scatter and still inside the delay.
    Step(20, 0.016f);
    ASSERT_EQ(engineBehaviour->animJobs()[0].jobState, JobState::ANIM_DELAY);
    EXPECT_TRUE(engineBehaviour->ForceFinishJobs());
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(Camera()->ActiveSelf());
    EXPECT_EQ(engineBehaviour->objectsPool().GeReadyCount(), 4);
    Step(120);
    EXPECT_EQ(arrived, 1);
}

TEST_F(FlyCoinsEngineTest, CallbacksMayEndAllFlightsOrStartNewOnes) {
    int others = 0;
    auto* tmpl = &engineBehaviour->coinsPrefab;
    // This callback ends every job while the engine is still finishing its own one. The second
    // flight has a duration of 5 and could not land within the 120 frames by itself.
    engineBehaviour->FlyObjects(*tmpl, 1, {0, 0, 10}, {10, 10, 10}, 0.1f, 0, [&] { engineBehaviour->ForceFinishJobs(); }, "", "");
    engineBehaviour->FlyObjects(*tmpl, 1, {0, 0, 10}, {10, 10, 10}, 5, 0, [&] { ++others; }, "", "");
    StepUntil([&] { return others == 1; }, 120);
    EXPECT_EQ(others, 1) << "the first flight's callback ended the second";
    EXPECT_TRUE(engineBehaviour->IsFree());
    EXPECT_EQ(engineBehaviour->objectsPool().GeReadyCount(), 2);

    int chained = 0;
    // Here the callback adds a job instead. The lambdas hold the test's locals by reference, so
    // both flights have to land before the test returns.
    engineBehaviour->FlyObjects(*tmpl, 1, {0, 0, 10}, {10, 10, 10}, 0.1f, 0, [&] {
        engineBehaviour->FlyObjects(*tmpl, 1, {0, 0, 10}, {10, 10, 10}, 0.1f, 0, [&] { ++chained; }, "", "");
    }, "", "");
    StepUntil([&] { return chained == 1; }, 240);
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(engineBehaviour->IsFree());
}

TEST_F(FlyCoinsEngineTest, ForceFinishLandsExistingObjectsOnTheirTargets) {
    eng::SceneObject* element = eng::SceneObject::Create("FlyIn");
    int landed = 0;
    engineBehaviour->FlyObjects({element->GetTransform()}, {{{0, 0, 0}, {3, 4, 5}}}, 1.0f, [&] { ++landed; }, "", "");
    // Ten frames leave the one-second flight unfinished, so the exact target position below must
    // come from the forced finish.
    Step(10);
    engineBehaviour->ForceFinishJobs();
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(element->GetTransform()->Position(), eng::Vector3(3, 4, 5));
    EXPECT_TRUE(element->ActiveSelf()) << "existing objects are not pooled";
}

struct AdRow {
    const char* name;
    std::optional<AdResult> result;  // none: no advert available
    // When set, the reward is granted even if the advert fails, is skipped or is not available.
    bool give;
    bool expectReturn;
    std::vector<bool> expectAfterAd;
    bool expectToast;
};

class FlyCoinsAdTest : public FlyCoinsEngineTest, public ::testing::WithParamInterface<AdRow> {};

TEST_P(FlyCoinsAdTest, EveryOutcomeEndsTheRewardFlowOnce) {
    const AdRow& row = GetParam();
    net->SetReady(AdType::Rewarded, row.result.has_value());
    if (row.result) net->autoResult = *row.result;
    // Clears the messages from the setup, so a toast found later belongs to this flight.
    eng::Log::ClearCapture();
    EXPECT_EQ(Fly(AdFlow::BuyCoins, 10, row.give), row.expectReturn);
    StepUntil([&] { return !afterAd.empty(); }, 600);
    // The extra frames give the coins time to land and a repeated callback time to show itself.
    Step(120);
    EXPECT_EQ(afterAd, row.expectAfterAd);
    EXPECT_EQ(arrived, !row.expectAfterAd.empty() && row.expectAfterAd[0] ? 1 : 0);
    EXPECT_EQ(eng::Log::Contains(kToast), row.expectToast);
}

// Without give, a failed or unavailable advert logs the toast while a skipped one stays silent,
// and only the unavailable one makes FlyObject return false. With give, each of these ends in a
// grant and no toast.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FlyCoinsAdTest,
    ::testing::Values(AdRow{"watched", AdResult::Finished, false, true, {true}, false},
                      AdRow{"watchedGive", AdResult::Finished, true, true, {true}, false},
                      AdRow{"failed", AdResult::Failed, false, true, {false}, true},
                      AdRow{"failedGive", AdResult::Failed, true, true, {true}, false},
                      AdRow{"unavailable", std::nullopt, false, false, {false}, true},
                      AdRow{"unavailableGive", std::nullopt, true, true, {true}, false},
                      AdRow{"skipped", AdResult::Skipped, false, true, {false}, false},
                      AdRow{"skippedGive", AdResult::Skipped, true, true, {true}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyCoinsEngineTest, WithoutAnAdvertFlowTheRewardFliesAtOnce) {
    EXPECT_TRUE(Fly(std::nullopt, 10));
    EXPECT_EQ(afterAd, std::vector<bool>{true});
    EXPECT_TRUE(net->shows.empty());
}

}  // namespace

namespace {

TEST_F(FlyCoinsEngineTest, ClosingAllScreensEndsTheFlightsFirst) {
    auto* flow = eng::SceneObject::Create("Flow")->AddComponent<FlowManager>();
    // The manager is disabled and no frame is stepped after CloseAll, so the flight can only have
    // ended inside that call.
    flow->SetEnabled(false);
    Fly(std::nullopt, 3);
    flow->CloseAll(false);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(engineBehaviour->IsFree());
}

}  // namespace
