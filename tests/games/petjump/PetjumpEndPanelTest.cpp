// The regular end panel of a won round over an advertising manager with a scripted network and
// the board's coin-fly effect: its states, the coin fly whatever the advert's outcome (credited
// once, the amount shown), the finger hint on the earn button; the continue offer's conditions
// and countdown; the progress bar's ticks.
#include <gtest/gtest.h>

#include <optional>

#include "content/templates/shell/FingerPanelTemplate.h"
#include "content/templates/shell/FlyCoinsTemplates.h"
#include "games/common/FlyCoinsEngine.h"
#include "games/petjump/ui/EndOfRegularLevel.h"
#include "games/petjump/popups/GameContinuePopup.h"
#include "games/petjump/ui/InventoryProgressBar.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/content/GameElementType.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "shell/ui/FingerPanel.h"
#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeApplicationHelper.h"

namespace {

using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using AdType = Quorvin::SDK::Ads::Enums::AdType;
using State = EndOfLevelUI::State;
using eng::SceneObject;

// Holds a player past the tutorial, merge data, a coin-fly effect and a hidden panel with an earn
// button. Tests script the network, call Show and count in finished how often the panel reports
// its end.
class PetjumpEndPanelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto fake = std::make_unique<eng::FakeRemoteConfig>();
        // Keeps a plain pointer for later changes, since ownership moves to Services a few lines
        // down.
        remote = fake.get();
        // Runs while host is still null, so only the values are stored; the helper is initialised
        // further down, once the service is installed.
        Remote({});
        eng::Services::InstallRemoteConfig(std::move(fake));
        eng::Services::InstallAnalytics(std::make_unique<eng::FakeAnalytics>());
        host = testing_support::FakeApplicationHelper::CreateWithAdManager();
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
        network = std::make_shared<testing_support::FakeAdNetwork>("Standard");
        // The manager gets the same fake that the tests script through network.
        host->standardNetwork = [n = network](bool) { return n; };
        host->firstRunTime = eng::DateTime::UtcNow().AddHours(-9);
        host->Initialize();
        Quorvin::SDK::AdManager::Instance()->Init(true);
        UserData::SetTutorialState(UserData::TutorialState::DONE);

        data = SceneObject::Create("MergeData")->AddComponent<MergeData>();
        data->dataInstance = std::make_shared<MergeDataSO>();
        data->Init();
        data->LateInit();
        content::AddFlyCoins(nullptr);

        SceneObject* panelGo = eng::CreateUIObject("EndOfLevelUI");
        SceneObject* earn = eng::CreateUIObject("EarnMoneyButton", panelGo->GetTransform());
        earn->AddComponent<eng::Button>();
        price = eng::CreateUIObject("Price", earn->GetTransform())->AddComponent<eng::Label>();
        eng::CreateUIObject("RunCounterContainer", panelGo->GetTransform());
        panel = panelGo->AddComponent<EndOfRegularLevel>();
        // Brings the panel to OFF, the only state from which Show has an effect.
        panel->Hide();
    }
    /// Remote values, with no delay between adverts (an advert per show).
    void Remote(std::map<std::string, std::string> values) {
        // emplace keeps a value that is already there, so a test can still pass its own delays.
        values.emplace("AdDelaySeconds", "0");
        values.emplace("AdDelayFromEndSeconds", "0");
        remote->SetActiveValues(std::move(values));
        // Initialises the helper again so that values changed in the middle of a test take effect.
        if (host) Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    }
    // Serves both as the argument of Show and as the expected credit, so the tests need no fixed
    // amount.
    GameCurrencyType Reward() const {
        return data->CalcGameEarnedCoins(UserData::CurrentTier(), data->GetSpawnLevel(GameElementType::Creature));
    }
    void Show() { panel->Show(nullptr, Reward(), [this] { ++finished; }); }

    eng::FakeRemoteConfig* remote = nullptr;
    testing_support::FakeApplicationHelper* host = nullptr;
    std::shared_ptr<testing_support::FakeAdNetwork> network;
    MergeData* data = nullptr;
    EndOfRegularLevel* panel = nullptr;
    eng::Label* price = nullptr;
    int finished = 0;
};

TEST_F(PetjumpEndPanelTest, StatesShowOnlyFromOffAndHideNeverFinishes) {
    struct Row {
        const char* name;
        std::function<void()> act;
        State state;
        int finished;
    };
    const Row rows[] = {
        {"shown", [] {}, State::SHOW, 0},
        {"shown twice", [this] { Show(); }, State::SHOW, 0},
        {"hidden while shown", [this] { panel->Hide(); }, State::OFF, 0},
        {"hidden while the coins fly", [this] { network->SetReady(AdType::Interstitial, false); panel->ContinueFlow(); panel->Hide(); }, State::OFF, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row left, and comes before the counter's reset and the new
        // Show, which needs OFF.
        panel->Hide();
        finished = 0;
        Show();
        row.act();
        EXPECT_EQ(panel->GetState(), row.state);
        EXPECT_EQ(panel->Owner()->ActiveSelf(), row.state != State::OFF);
        // Two seconds in which a late callback from a hidden panel would show up in the counter.
        Step(120);
        EXPECT_EQ(finished, row.finished);
    }
}

TEST_F(PetjumpEndPanelTest, CoinsFlyAndAreCreditedOnceWhateverTheAdvertDid) {
    struct Row {
        const char* name;
        std::optional<AdResult> result;  // none: no advert ready
        size_t shows;
    };
    const Row rows[] = {{"finished", AdResult::Finished, 1},
                        {"failed", AdResult::Failed, 1},
                        {"skipped", AdResult::Skipped, 1},
                        {"unavailable", std::nullopt, 0}};
    const GameCurrencyType reward = Reward();
    ASSERT_GT(reward.Val(), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fake collects its shows, so the count has to start at zero for each row.
        network->shows.clear();
        network->SetReady(AdType::Interstitial, row.result.has_value());
        network->autoResult = row.result;
        finished = 0;
        // Read anew for each row, as the credits of earlier rows stay in the balance.
        const double before = UserData::Coins().Val();
        Show();
        EXPECT_EQ(price->Text(), reward.ToString(0));
        panel->ContinueFlow();
        panel->ContinueFlow();  // a second tap finds CONTINUE
        EXPECT_EQ(panel->GetState(), State::CONTINUE);
        // Waits up to 300 frames, or 5 s, for the effect to be free again; running out of them
        // stops the test.
        ASSERT_TRUE(StepUntil([] { return FlyCoinsEngine::Instance()->IsFree(); }, 300));
        Step(2);
        EXPECT_EQ(network->shows.size(), row.shows);
        EXPECT_DOUBLE_EQ(UserData::Coins().Val(), before + reward.Val());
        // The "Ending" clip's end finishes the panel.
        EXPECT_EQ(panel->GetState(), State::CONTINUE);
        panel->OnAnimContinueFinished();
        // The handler is called by hand, since this panel has no animator. The second call finds
        // OFF and must not report the end again.
        panel->OnAnimContinueFinished();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(panel->GetState(), State::OFF);
        // The finish itself adds nothing: the coins were already credited during the fly.
        EXPECT_DOUBLE_EQ(UserData::Coins().Val(), before + reward.Val());
    }
}

TEST_F(PetjumpEndPanelTest, FingerPointsAtTheEarnButtonAfterThreeSecondsAndAtOnceOnTheNextShow) {
    SceneObject* camGo = SceneObject::Create("UICam");
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->SetOrthographic(true);
    SceneObject* canvas = eng::CreateCanvas("FrontCanvas", eng::RenderMode::ScreenSpaceCamera, cam);
    auto* finger = eng::Instantiate(content::kFingerPanelTemplate, canvas->GetTransform())->GetComponent<FingerPanel>();
    ASSERT_NE(finger, nullptr);
    panel->GetTransform()->SetParent(canvas->GetTransform(), false);
    Show();
    Step(170);  // 2.83 s
    EXPECT_FALSE(finger->IsActive(true));
    // 190 frames are 3.17 s, just past the threshold of 3 s.
    Step(20);
    EXPECT_TRUE(finger->IsActive(true));
    EXPECT_EQ(finger->pointTo(), panel->GetTransform()->Find("EarnMoneyButton"));
    panel->Hide();
    // Hidden separately, so the last check proves that the second Show brought the finger back
    // rather than that it had stayed.
    finger->Hide();
    Show();  // the panel's time is never reset
    Step(2);
    EXPECT_TRUE(finger->IsActive(true));
}

// Each row asks three times and counts offers and stops. A refused Show calls the stop callback at
// once and leaves the popup inactive, while Hide calls neither callback, so the two counts add up
// to three. With two allowed, the third request is refused: two offers, one stop.
TEST_F(PetjumpEndPanelTest, ContinueOfferNeedsSessionsBelowTheLimitAndAnAdvert) {
    SceneObject* object = eng::CreateUIObject("GameContinuePopup");
    auto* fill = eng::CreateUIObject("ProgressFillMask", object->GetTransform())->AddComponent<eng::Image>();
    auto* popup = object->AddComponent<GameContinuePopup>();
    object->SetActive(false);
    struct Row {
        const char* name;
        std::map<std::string, std::string> remote;
        int sessions;
        bool advert;
        int offers;  // of three asked for
    };
    const Row rows[] = {
        {"the default limit of 0", {}, 2, true, 0},
        {"two allowed", {{"GameContinueMaxAllowed", "2"}}, 2, true, 2},
        {"not past the session delay", {{"GameContinueMaxAllowed", "2"}, {"GameContinueDelay", "2"}}, 2, true, 0},
        {"no advert ready", {{"GameContinueMaxAllowed", "2"}}, 2, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Remote(row.remote);
        network->SetReady(AdType::Interstitial, row.advert);
        // Stores one less than the row's number because GameStarted counts the new session itself.
        eng::Preferences::SetInt("GameSessionCount", row.sessions - 1);
        // Also starts the count of offers afresh, so a row's limit is not used up by the rows
        // before it.
        GameContinuePopup::GameStarted();
        int offers = 0, stops = 0;
        for (int i = 0; i < 3; ++i) {
            popup->Show("Petjump", [] {}, [&stops] { ++stops; });
            if (object->ActiveSelf()) ++offers;
            popup->Hide();
        }
        EXPECT_EQ(offers, row.offers);
        EXPECT_EQ(stops, 3 - row.offers);
    }
    // The countdown: full for 0.5 s, then 5 s down to the stop.
    Remote({{"GameContinueMaxAllowed", "1"}});
    network->SetReady(AdType::Interstitial, true);
    GameContinuePopup::GameStarted();
    int stops = 0;
    popup->Show("Petjump", [] {}, [&stops] { ++stops; });
    ASSERT_TRUE(object->ActiveSelf());
    Step(30);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    Step(150);  // 2.5 s into the countdown
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.02f);
    // 332 frames in all are 5.53 s, just over the 0.5 s of waiting and 5 s of countdown. The stop
    // comes from the countdown alone, as nobody hides the popup here.
    Step(152);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(PetjumpEndPanelTest, ProgressBarTicksEachNumberOnceOnItsWayUp) {
    SceneObject* bar = eng::CreateUIObject("PetjumpProgressBar");
    auto* label = eng::CreateUIObject("ProgressLabel", bar->GetTransform())->AddComponent<eng::Label>();
    SceneObject* fill = eng::CreateUIObject("ProgressFill", bar->GetTransform());
    eng::CreateUIObject("FillMin", fill->GetTransform());
    eng::CreateUIObject("FillMax", fill->GetTransform())->GetComponent<eng::RectTransform>()->SetAnchoredPosition({100, 0});
    auto* progress = bar->AddComponent<InventoryProgressBar>();
    // SetNow places the bar at 2 without any movement, which gives the climb to 5 a known start.
    progress->SetNow(2, 10);
    progress->Set(5, 10, true, 0);
    // Holds the text from before the first frame and then each change of it. A skipped number or a
    // step back would alter the list, while frames that leave the text as it is add nothing.
    std::vector<std::string> shown{label->Text()};
    for (int i = 0; i < 70; ++i) {
        Step(1);
        if (label->Text() != shown.back()) shown.push_back(label->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2/10", "3/10", "4/10", "5/10"}));
    progress->Set(9, 10, true, 0);
    Step(1);
    const float drawn = progress->PosMid();
    progress->Set(3, 10, true, 0);  // a second Set mid-way starts from the drawn position
    Step(1);
    // Below the drawn position means that the bar turned round where it was and did not first jump
    // to 9. Above 3 means that it is still moving and did not snap to the new target.
    EXPECT_LT(progress->PosMid(), drawn);
    EXPECT_GT(progress->PosMid(), 3);
}

}  // namespace
