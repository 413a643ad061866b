// The lucky wheel on a small hand-built popup: Show refusals, the spin geometry and its ticks,
// the claim, close and respin flows under every advert outcome, the coin and creature bonuses,
// and the still button's press.
#include "games/merge/bonus/LuckyWheel.h"

#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "games/common/FlyCoinsEngine.h"
#include "games/merge/bonus/LuckWheelSO.h"
#include "games/merge/bonus/LuckyWheelCoinsBonus.h"
#include "games/merge/bonus/LuckyWheelCreatureBonus.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/MergeElementsFixture.h"
#include "games/common/PlayGameElement.h"
#include "games/merge/bonus/PressableStill.h"
#include "games/merge/bonus/UILuckyWheelSlot.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/input/Touch.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/graphics/Image.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "shell/startup/AppManager.h"
#include "support/FakeAdNetwork.h"

namespace merge_tests {
namespace {

using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using AdType = Quorvin::SDK::Ads::Enums::AdType;
using State = LuckyWheel::State;
// Looked up in the captured log, so it has to match the logged message character for character.
constexpr const char* kToast = "Ad Not Available. Check your internet connection.";

// A bonus that records what the wheel asks of it; received, it adds its coins to the pending
// bonus coins.
struct RecordingBonus : ILuckyWheelBonus {
    explicit RecordingBonus(int coins) : coins(coins) {}
    // Has the same form as the id of the real coin bonus, such as "Coins.800".
    std::string id() const override { return "Coins." + std::to_string(coins); }
    void SetWheelSlotUI(UILuckyWheelSlot*) override { ++slotUI; }
    void CleanWinMessageUI() override { ++cleanWin; }
    void CleanSlotUI() override { ++cleanSlot; }
    void SetWinMessage(eng::RectTransform*) override { ++winMessage; }
    void ReceiveBonus(std::function<void()> after) override {
        ++received;
        // Adds to the pending amount instead of replacing it, so a bonus received twice would also
        // show as a doubled sum.
        UserData::SetPendingBonusCoins(UserData::PendingBonusCoins() + GameCurrencyType(coins));
        // The callback runs inside this call, without waiting for any flight of coins, so the
        // wheel can go on with its flow at once. An empty function is allowed and skipped.
        if (after) after();
    }
    int coins;
    int slotUI = 0, cleanWin = 0, cleanSlot = 0, winMessage = 0, received = 0;
};

// Builds the popup that all wheel tests share and holds what they record: the latest set of
// bonuses, how often bonuses were generated, and how often the wheel reported that it was hidden.
class LuckyWheelFixture : public MergeElementsFixture {
protected:
    void SetUp() override {
        MergeElementsFixture::SetUp();
        // A negative index means that the name is not defined yet; the check keeps a layer that
        // already exists from being defined a second time.
        if (eng::LayerMask::NameToLayer("LuckyWheel") < 0) eng::LayerMask::DefineLayer(10, "LuckyWheel");
        eng::SceneObject* camObject = eng::SceneObject::Create("WheelCam");
        camObject->AddComponent<eng::Camera>();
        eng::SceneObject* canvas = eng::CreateUIObject("Canvas", camObject->GetTransform());
        eng::SceneObject* object = eng::CreateUIObject("LuckyWheel", canvas->GetTransform());
        object->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(Controller());
        eng::SceneObject* rotating = eng::CreateUIObject("RotatingPart", object->GetTransform());
        // Eight slots at 45 degrees each make up the full circle that the spin tests calculate
        // with. The child names matter, as the bonus tests find these objects by name.
        for (int i = 0; i < 8; ++i) {
            eng::SceneObject* slot = eng::CreateUIObject("Slot" + std::to_string(i), rotating->GetTransform());
            eng::SceneObject* plain = eng::CreateUIObject("NotCreature", slot->GetTransform());
            eng::CreateUIObject("ItemIcon", plain->GetTransform())->AddComponent<eng::Image>();
            eng::CreateUIObject("CreaturePos", slot->GetTransform());
            eng::CreateUIObject("Text (TMP)", slot->GetTransform())->AddComponent<eng::Label>();
            // Added after the slot's children, so that they already exist when the component
            // starts. The wheel component further down follows the same order.
            slot->AddComponent<UILuckyWheelSlot>();
        }
        eng::SceneObject* win = eng::CreateUIObject("WinMessage", object->GetTransform());
        eng::CreateUIObject("ItemIcon", win->GetTransform())->AddComponent<eng::Image>();
        eng::CreateUIObject("CreatureIcon", win->GetTransform());
        eng::CreateUIObject("MoneyAmount", win->GetTransform())->AddComponent<eng::Label>();
        eng::CreateUIObject("txtDailySpinLimit", object->GetTransform())->AddComponent<eng::Label>();
        eng::CreateUIObject("Button_Free", object->GetTransform());
        wheel = object->AddComponent<LuckyWheel>();
        auto settings = std::make_shared<LuckWheelSO>();
        settings->Sprites.push_back(eng::Sprite::Create("Coin", {64, 64}));
        wheel->Settings = settings;
        // The popup starts closed. The refusal test relies on this: an object that is still
        // inactive after Show proves that nothing was opened.
        object->SetActive(false);
    }

    // The parameter names have to match those the tests read back through Anim. One looping state
    // is enough, because the tests look at the parameters and not at the clips.
    static std::shared_ptr<eng::AnimatorController> Controller() {
        nlohmann::json json = {
            {"parameters",
             {{{"name", "Phase"}, {"type", "int"}}, {{"name", "SpinCount"}, {"type", "int"}},
              {{"name", "SpinsLeft"}, {"type", "int"}}, {{"name", "isSpinning"}, {"type", "bool"}}}},
            {"layers", {{{"name", "Base Layer"}, {"defaultState", "Idle"},
                         {"states", {{{"name", "Idle"}, {"length", 1}, {"loop", true}}}}}}}};
        std::string error;
        auto controller = eng::AnimatorController::FromJson(json, "Wheel", &error);
        EXPECT_TRUE(controller) << error;
        return controller;
    }

    // Eight recording bonuses per call; the winners come from the script (then 0).
    void InitRecording(std::vector<int> winners = {}) {
        // The script is a queue with one winner per generated set. With {6, 2} the first filling
        // wins slot 6, the second slot 2, and any further one slot 0.
        script = std::move(winners);
        wheel->Init([this] {
            ++generated;
            LuckyWheel::Bonuses out;
            // last holds just the newest set, so a test that needs the bonuses of an earlier
            // filling has to copy the list before the wheel generates again.
            last.clear();
            for (int i = 0; i < 8; ++i) {
                // The amount tells which bonus paid: index 0 is worth 100 and index 4 is worth
                // 500.
                auto b = std::make_shared<RecordingBonus>(100 * (i + 1));
                last.push_back(b);
                out.push_back(b);
            }
            const int w = script.empty() ? 0 : script.front();
            if (!script.empty()) script.erase(script.begin());
            return std::make_pair(out, w);
        });
    }

    void Ads(std::optional<AdResult> result) {
        // The network and its factory are put in place before the host is initialised and the
        // manager started, so a test calls this before it spins the wheel.
        net = std::make_shared<testing_support::FakeAdNetwork>("Standard");
        host->standardNetwork = [n = net](bool) { return n; };
        host->Initialize();
        Quorvin::SDK::AdManager::Instance()->Init(true);
        // An empty result leaves both kinds of advert not ready, which is how the tests express
        // that no advert is available.
        net->SetReady(AdType::Interstitial, result.has_value());
        net->SetReady(AdType::Rewarded, result.has_value());
        if (result) net->autoResult = *result;
    }

    // Shows and spins to the end of the spin.
    void ShowAndSpin(int spins = 3) {
        // A failed ASSERT in a helper returns from the helper and not from the test, so the caller
        // would run on with a wheel that is not finished.
        ASSERT_TRUE(wheel->Show(spins, [this] { ++hidden; }));
        wheel->Spin();
        // The limit of 600 frames is ten seconds at 60 frames a second, while the longest normal
        // spin, three turns at two seconds each, takes six.
        ASSERT_TRUE(StepUntil([&] { return wheel->state() == State::FINISHED; }, 60 * 10));
    }

    // Steps until the wheel waits for the win panel's fade, then ends the fade.
    bool FadeWhenAsked(int frames = 60 * 20) {
        if (!StepUntil([&] { return wheel->state() == State::BONUS_RECEIVE; }, frames)) return false;
        // The test controller has a single idle state and no fade clip that could report its end,
        // so the report is made by hand. The step after it lets the wheel act on it.
        wheel->OnWinMessageFade();
        Step();
        return true;
    }

    int Anim(const char* name) const { return wheel->Owner()->GetComponent<eng::Animator>()->GetInteger(name); }
    std::string SpinLabel() const {
        return GameUtilsChild(wheel, "txtDailySpinLimit")->GetComponent<eng::Label>()->Text();
    }

    LuckyWheel* wheel = nullptr;
    std::vector<int> script;
    std::vector<std::shared_ptr<RecordingBonus>> last;
    int generated = 0;
    int hidden = 0;
    std::shared_ptr<testing_support::FakeAdNetwork> net;
};

class LuckyWheelTest : public LuckyWheelFixture {};

TEST_F(LuckyWheelTest, ShowRefusesWithoutUsableBonusesAndSendsNothing) {
    EXPECT_FALSE(wheel->Show(3, [] {})) << "before Init";
    struct Row {
        const char* name;
        int count;
        bool nullEntry;
        int winner;
    };
    // Each row breaks one condition for opening: exactly eight bonuses, none of them null, and a
    // winner from 0 to 7. The value 8 is the first index past the end.
    for (const Row& row : {Row{"none", 0, false, 0}, Row{"seven", 7, false, 0}, Row{"nine", 9, false, 0},
                           Row{"empty entry", 8, true, 0}, Row{"winner outside", 8, false, 8},
                           Row{"negative winner", 8, false, -1}}) {
        SCOPED_TRACE(row.name);
        // Every row gets its own component, so a refused Init cannot affect the next row. It is
        // destroyed at the end of the row to leave the original wheel alone on the object.
        auto* fresh = wheel->Owner()->AddComponent<LuckyWheel>();
        fresh->Init([row] {
            LuckyWheel::Bonuses out;
            for (int i = 0; i < row.count; ++i) out.push_back(std::make_shared<RecordingBonus>(1));
            if (row.nullEntry) out[3] = nullptr;
            return std::make_pair(out, row.winner);
        });
        bool ran = false;
        EXPECT_FALSE(fresh->Show(3, [&] { ran = true; }));
        EXPECT_FALSE(wheel->Owner()->ActiveSelf());
        // A refused Show must not run the hide callback either, since the caller learns of the
        // refusal from the return value.
        EXPECT_FALSE(ran);
        EXPECT_EQ(fresh->state(), State::OFF);
        eng::DestroyNow(fresh);
    }
    // Counted over all refusals above, the one before Init included, so a single event sent too
    // early would fail here.
    EXPECT_EQ(AppManager::GetEventCount("LuckyWheelShow"), 0);
}

TEST_F(LuckyWheelTest, ShowFillsTheSlotsAndOpensIdle) {
    InitRecording({5});
    ASSERT_TRUE(wheel->Show(3, [] {}));
    EXPECT_TRUE(wheel->IsOpen());
    EXPECT_EQ(wheel->state(), State::IDLE);
    EXPECT_EQ(wheel->targetBonus(), 5);
    for (size_t i = 0; i < 8; ++i) {
        // Bonuses go to the slots in the order they were generated, which is what lets the
        // winner's index serve as a slot number too.
        EXPECT_EQ(wheel->slots()[i]->currentBonus(), last[i]);
        EXPECT_EQ(last[i]->slotUI, 1);
        EXPECT_EQ(wheel->slots()[i]->Wheel(), wheel);
    }
    EXPECT_EQ(Anim("Phase"), 0);
    EXPECT_EQ(Anim("SpinsLeft"), 3);
    EXPECT_EQ(AppManager::GetEventCount("LuckyWheelShow"), 1);
    EXPECT_EQ(SpinLabel(), "0 / 3");
}

TEST_F(LuckyWheelTest, SpinTurnsTwoOrThreeTimesPlusTheWinnersAngle) {
    std::set<int> turnsSeen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        eng::Random::InitState(seed);
        // Seeds 1 to 12 give the winners 1 to 7, then 0, then 1 to 4, so each slot wins at least
        // once.
        const int winner = int(seed % 8);
        auto* fresh = wheel->Owner()->AddComponent<LuckyWheel>();
        fresh->Settings = wheel->Settings;
        fresh->Init([winner] {
            LuckyWheel::Bonuses out;
            for (int i = 0; i < 8; ++i) out.push_back(std::make_shared<RecordingBonus>(1));
            return std::make_pair(out, winner);
        });
        ASSERT_TRUE(fresh->Show(3, [] {}));
        fresh->Spin();
        ASSERT_EQ(fresh->state(), State::SPINNING);
        // Taking off the winner's angle must leave whole turns. For winner 3 and two turns the end
        // rotation is 720 + 135 = 855, and (855 - 135) / 360 gives 2.
        const float turns = (fresh->endRotation() - 45.0f * float(winner)) / 360.0f;
        EXPECT_FLOAT_EQ(turns, std::round(turns));
        EXPECT_TRUE(turns == 2 || turns == 3) << turns;
        // Two seconds a turn make spins of four or six seconds, so the loop below, limited to ten,
        // does not cut one short.
        EXPECT_FLOAT_EQ(fresh->totalAnimTime(), 2.0f * turns);
        turnsSeen.insert(int(turns));
        int frames = 0;
        int lastPassed = 0;
        while (fresh->state() == State::SPINNING && frames < 60 * 10) {
            Step();
            ++frames;
            EXPECT_LE(fresh->slotsPassed() - lastPassed, 1) << "one tick a frame at most";
            lastPassed = fresh->slotsPassed();
        }
        EXPECT_EQ(fresh->state(), State::FINISHED);
        // The time is counted in whole frames, so it may differ from the planned duration by up to
        // two of them.
        EXPECT_NEAR(frames / 60.0f, fresh->totalAnimTime(), 2.0f / 60);
        // A tick per slot boundary passed, counted 8 degrees early, the start included.
        EXPECT_EQ(fresh->slotsPassed(), int(std::ceil((fresh->endRotation() + 8) / 45.0f)));
        const float z = fresh->rotateObject()->EulerAngles().z;
        // The wheel has to rest at the winner's angle whatever the number of turns. Adding 720
        // keeps the left side of fmod positive, as z may be smaller than the winner's angle, for
        // example 0 against 315.
        EXPECT_NEAR(std::fmod(z - 45.0f * float(winner) + 720.0f, 360.0f), 0, 0.01f);
        EXPECT_EQ(fresh->numOfSpins(), 1);
        // Destroying the component and closing the popup lets the next seed begin with a single
        // wheel and a closed object, as the first one did.
        eng::DestroyNow(fresh);
        wheel->Owner()->SetActive(false);
    }
    // Both turn counts must occur among the twelve seeds. A change to the seeds, or to the number
    // of random draws before a spin, can therefore break this line without any error in the
    // geometry.
    EXPECT_EQ(turnsSeen, (std::set<int>{2, 3}));
}

TEST_F(LuckyWheelTest, AFastSpinTicksAtMostOnceAFrame) {
    auto settings = std::make_shared<LuckWheelSO>();
    settings->spinDuration = 0.02f;  // two or three turns in a few frames
    wheel->Settings = settings;
    InitRecording({7});
    ASSERT_TRUE(wheel->Show(3, [] {}));
    wheel->Spin();
    int frames = 0;
    while (wheel->state() == State::SPINNING) {
        Step();
        ++frames;
    }
    // So many boundaries go by in each frame that every frame ticks, and the limit of one tick a
    // frame makes the two counts equal.
    EXPECT_EQ(wheel->slotsPassed(), frames);
    // The count without that limit: winner 7 ends at 1035 degrees after two turns, and (1035 + 8)
    // / 45 rounds up to 24; three turns give 32. A few frames stay far below either.
    EXPECT_LT(wheel->slotsPassed(), int(std::ceil((wheel->endRotation() + 8) / 45.0f)));
}

TEST_F(LuckyWheelTest, SpinOnlyFromIdleAndTheResultShowsTheWinner) {
    InitRecording({2});
    // A spin before Show is ignored and leaves the wheel off; the one after ShowAndSpin below is
    // ignored as well, because the wheel is then finished and not idle.
    wheel->Spin();
    EXPECT_EQ(wheel->state(), State::OFF);
    ShowAndSpin();
    wheel->Spin();
    EXPECT_EQ(wheel->state(), State::FINISHED);
    // The count of one also shows that the refused second Spin did not fill the win panel again.
    EXPECT_EQ(last[2]->winMessage, 1);
    EXPECT_EQ(Anim("Phase"), 1);
    EXPECT_EQ(Anim("SpinCount"), 1);
    // One of the three offered spins is used, so two remain, and the label shows the same numbers
    // as used / offered.
    EXPECT_EQ(Anim("SpinsLeft"), 2);
    EXPECT_EQ(SpinLabel(), "1 / 3");
    EXPECT_EQ(AppManager::GetEventCount("LuckyWheelSpin"), 1);
}

struct ClaimRow {
    const char* name;
    std::optional<AdResult> result;  // none: no advert available
};

class LuckyWheelClaimTest : public LuckyWheelFixture, public ::testing::WithParamInterface<ClaimRow> {};

TEST_P(LuckyWheelClaimTest, ClaimGrantsAndClosesWhateverTheAdvert) {
    // The advert decides nothing about the claim: watched, failed, skipped and unavailable must
    // all lead to the same grant and the same close.
    Ads(GetParam().result);
    InitRecording({4});
    ShowAndSpin();
    wheel->Claim();
    wheel->Claim();  // a second press while the advert runs
    // The claim grants the bonus first and closes after the fade, so without this reported fade
    // the wheel would stay open.
    ASSERT_TRUE(FadeWhenAsked());
    wheel->Claim();  // and one after the close
    Step(5);
    EXPECT_EQ(wheel->state(), State::OFF);
    EXPECT_FALSE(wheel->IsOpen());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(last[4]->received, 1);
    // Winner 4 is worth 100 * (4 + 1) = 500. A grant for each of the three presses would have made
    // it 1500.
    EXPECT_DOUBLE_EQ(UserData::PendingBonusCoins().Val(), 500);
    EXPECT_EQ(last[4]->cleanWin, 1);
    for (const auto& b : last) EXPECT_EQ(b->cleanSlot, 1);
    EXPECT_EQ(AppManager::GetEventCount("LuckyWheelClose"), 1);
}

INSTANTIATE_TEST_SUITE_P(Adverts, LuckyWheelClaimTest,
                         ::testing::Values(ClaimRow{"watched", AdResult::Finished}, ClaimRow{"failed", AdResult::Failed},
                                           ClaimRow{"skipped", AdResult::Skipped}, ClaimRow{"unavailable", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyWheelTest, CloseWithAdLeavesThePendingRewardsAlone) {
    Ads(AdResult::Finished);
    // Planted beforehand, so that closing without a claim can be shown neither to add a reward nor
    // to clear one that is already waiting.
    UserData::AddPendingCreature(3);
    InitRecording({1});
    ShowAndSpin();
    wheel->CloseWithAd();
    // This wait stops quietly at its limit; the check of hidden on the next line is what fails if
    // the close did not happen.
    StepUntil([&] { return hidden > 0; }, 60 * 20);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(wheel->state(), State::OFF);
    EXPECT_EQ(last[1]->received, 0);
    EXPECT_DOUBLE_EQ(UserData::PendingBonusCoins().Val(), 0);
    EXPECT_EQ(UserData::GetPendingCreatures(), std::vector<int>{3});
    EXPECT_EQ(AppManager::GetEventCount("LuckyWheelClose"), 1);
}

TEST_F(LuckyWheelTest, HideClosesFromAnySpinAndRunsOnHideOnce) {
    InitRecording({3});
    ASSERT_TRUE(wheel->Show(3, [this] { ++hidden; }));
    wheel->Spin();
    // Ten frames are a small part of a spin that takes at least four seconds, so Hide arrives
    // while the wheel is still turning.
    Step(10);
    wheel->Hide();
    wheel->Hide();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(wheel->IsOpen());
    EXPECT_EQ(last[0]->cleanSlot, 0) << "the next filling cleans the slots";
    // Copies the shared pointers before the second Show generates new bonuses and refills last;
    // the old set would otherwise be out of reach for the check below.
    auto first = last;
    ASSERT_TRUE(wheel->Show(3, [] {}));
    for (const auto& b : first) EXPECT_EQ(b->cleanSlot, 1);
}

// Unlike a claim, a respin depends on the advert: it goes ahead after a watched one, and any other
// outcome leaves the first win unclaimed on the panel.
struct RespinRow {
    const char* name;
    std::optional<AdResult> result;
    bool spinsAgain;
    bool toast;
};

class LuckyWheelRespinTest : public LuckyWheelFixture, public ::testing::WithParamInterface<RespinRow> {};

TEST_P(LuckyWheelRespinTest, RespinPerAdvertOutcome) {
    const RespinRow& row = GetParam();
    // Lets messages of info level into the log, which the toast check at the end searches.
    eng::Log::SetLevel(eng::LogLevel::Info);
    Ads(row.result);
    InitRecording({6, 2});
    ShowAndSpin();
    auto first = last;
    eng::Log::ClearCapture();
    wheel->Respin();
    if (row.spinsAgain) {
        // The order is fixed: the advert ends, the old bonus is received, the fade is reported,
        // and then the new spin starts with freshly generated bonuses.
        ASSERT_TRUE(FadeWhenAsked());
        EXPECT_EQ(wheel->state(), State::SPINNING);
        EXPECT_EQ(first[6]->received, 1);
        EXPECT_EQ(first[6]->cleanWin, 1) << "the old win leaves the panel";
        EXPECT_EQ(generated, 2);
        EXPECT_EQ(wheel->targetBonus(), 2);
        EXPECT_EQ(hidden, 0);
    } else {
        // Five seconds without a change of state, because a respin that was wrongly allowed could
        // start some frames later.
        Step(60 * 5);
        EXPECT_EQ(wheel->state(), State::FINISHED);
        EXPECT_EQ(first[6]->received, 0);
        // No second set was generated, so the winner on the panel is still the one from the first
        // spin.
        EXPECT_EQ(generated, 1);
    }
    EXPECT_EQ(eng::Log::Contains(kToast), row.toast);
}

INSTANTIATE_TEST_SUITE_P(Adverts, LuckyWheelRespinTest,
                         ::testing::Values(RespinRow{"watched", AdResult::Finished, true, false},
                                           RespinRow{"failed", AdResult::Failed, false, true},
                                           RespinRow{"skipped", AdResult::Skipped, false, false},
                                           RespinRow{"unavailable", std::nullopt, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyWheelTest, ARespinAfterTheLastOfferedSpinStillSpins) {
    Ads(AdResult::Finished);
    InitRecording({0, 1});
    ShowAndSpin(1);
    EXPECT_EQ(Anim("SpinsLeft"), 0);
    EXPECT_TRUE(wheel->IsEndOfSpins());
    wheel->Respin();
    ASSERT_TRUE(FadeWhenAsked());
    ASSERT_TRUE(StepUntil([&] { return wheel->state() == State::FINISHED; }, 60 * 10));
    // Neither value is clamped. With one spin offered and two made, the label reads 2 of 1 and the
    // animator gets 1 - 2 = -1, so its conditions must cope with numbers below zero.
    EXPECT_EQ(SpinLabel(), "2 / 1");
    EXPECT_EQ(Anim("SpinsLeft"), -1);
}

class LuckyWheelBonusTest : public LuckyWheelFixture {
protected:
    // The base setup runs first, as it prepares the scene and the wheel. The coin engine is added
    // here because receiving a coin bonus starts a real flight.
    void SetUp() override {
        LuckyWheelFixture::SetUp();
        eng::SceneObject* coins = eng::SceneObject::Create("FlyCoins");
        eng::SceneObject::Create("CoinsVfxCam", coins->GetTransform())->AddComponent<eng::Camera>();
        fly = coins->AddComponent<FlyCoinsEngine>();
        // The coin is registered as an ordinary vehicle element; the flight needs an object to
        // move, and its looks play no part in these tests.
        RegisterElement("Tests/Coin", Kind::Vehicle);
        fly->coinsPrefab = eng::Resources::Load<eng::Template>("Tests/Coin");
    }
    UILuckyWheelSlot* Slot(int i) const { return wheel->slots()[size_t(i)].Get(); }
    eng::SceneObject* In(eng::Component* c, const char* name) const { return GameUtilsChild(c, name); }
    FlyCoinsEngine* fly = nullptr;
};

TEST_F(LuckyWheelBonusTest, CoinBonusShowsItsAmountAndQueuesTheCoins) {
    // The empty list would make Show refuse, but the wheel is not shown here. The test calls the
    // bonus directly and uses the wheel for its slots, settings and win panel.
    wheel->Init([] { return std::make_pair(LuckyWheel::Bonuses{}, 0); });
    LuckyWheelCoinsBonus bonus(GameCurrencyType(800.0), {270, 900, 0});
    EXPECT_EQ(bonus.id(), "Coins.800");
    bonus.SetWheelSlotUI(Slot(0));
    EXPECT_TRUE(In(Slot(0), "NotCreature")->ActiveSelf());
    EXPECT_FALSE(In(Slot(0), "CreaturePos")->ActiveSelf());
    EXPECT_EQ(In(Slot(0), "Text (TMP)")->GetComponent<eng::Label>()->Text(), "800");
    EXPECT_EQ(In(Slot(0), "ItemIcon")->GetComponent<eng::Image>()->GetSprite(), wheel->settings().Sprites[0]);
    bonus.SetWinMessage(wheel->WinMessage());
    EXPECT_FALSE(In(wheel, "CreatureIcon")->ActiveSelf());
    EXPECT_EQ(In(wheel->WinMessage(), "MoneyAmount")->GetComponent<eng::Label>()->Text(), "800");
    // Starts from 100, so the expected 900 proves that the 800 are added to what is waiting and do
    // not replace it.
    UserData::SetPendingBonusCoins(GameCurrencyType(100.0));
    // Kept to show that the balance itself stays untouched, even after the coins have landed; only
    // the pending amount grows.
    const double coins = UserData::Coins().Val();
    int after = 0;
    bonus.ReceiveBonus([&] { ++after; });
    EXPECT_DOUBLE_EQ(UserData::PendingBonusCoins().Val(), 900);
    EXPECT_EQ(after, 0) << "runs when the coins land";
    EXPECT_EQ(AppManager::GetEventCount("LuckyWheelBonusCoins"), 1);
    ASSERT_TRUE(StepUntil([&] { return after > 0; }, 120));
    EXPECT_EQ(after, 1);
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), coins) << "the board pays the pending coins later";
}

TEST_F(LuckyWheelBonusTest, CreatureBonusShowsViewsOnTheWheelLayerAndQueuesTheLevel) {
    wheel->Init([] { return std::make_pair(LuckyWheel::Bonuses{}, 0); });
    const int wheelLayer = eng::LayerMask::NameToLayer("LuckyWheel");
    LuckyWheelCreatureBonus bonus(4);
    EXPECT_EQ(bonus.id(), "Creature.4");
    bonus.SetWheelSlotUI(Slot(1));
    PlayGameElement* view = bonus.usedElem();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTransform()->Parent(), In(Slot(1), "CreaturePos")->GetTransform());
    EXPECT_EQ(view->Owner()->Layer(), wheelLayer);
    EXPECT_NEAR(view->GetTransform()->LocalEulerAngles().y, 180, 0.01f);
    EXPECT_FALSE(In(Slot(1), "NotCreature")->ActiveSelf());
    EXPECT_TRUE(In(Slot(1), "CreaturePos")->ActiveSelf());
    EXPECT_EQ(In(Slot(1), "Text (TMP)")->GetComponent<eng::Label>()->Text(), "");
    bonus.SetWinMessage(wheel->WinMessage());
    PlayGameElement* winView = bonus.usedWinMessageElem();
    ASSERT_NE(winView, nullptr);
    // The slot and the win panel are visible together, so each needs its own view; sharing one
    // would take it out of the slot.
    EXPECT_NE(winView, view);
    EXPECT_EQ(winView->GetTransform()->Parent(), In(wheel->WinMessage(), "CreatureIcon")->GetTransform());
    EXPECT_FALSE(In(wheel->WinMessage(), "ItemIcon")->ActiveSelf());
    int after = 0;
    bonus.ReceiveBonus([&] { ++after; });
    // No coins have to fly for a creature, so the callback has already run when ReceiveBonus
    // returns, in contrast to the coin bonus.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(UserData::GetPendingCreatures(), std::vector<int>{4});
    EXPECT_EQ(AppManager::GetEventCount("LuckyWheelBonusCreature"), 1);
    const int readyBefore = MergeElementFactory::ElementsPool().GeReadyCount();
    bonus.CleanSlotUI();
    bonus.CleanWinMessageUI();
    // The second clean of the slot must do nothing. The pool count below rises by two and not
    // three, so a view is not handed back twice.
    bonus.CleanSlotUI();
    EXPECT_EQ(bonus.usedElem(), nullptr);
    EXPECT_EQ(bonus.usedWinMessageElem(), nullptr);
    EXPECT_EQ(MergeElementFactory::ElementsPool().GeReadyCount(), readyBefore + 2) << "both views back in the pool";
    // Views are pooled and reused elsewhere, so the wheel's layer has to be taken off again when
    // one is returned.
    EXPECT_EQ(view->Owner()->Layer(), 0);
}

class PressableStillTest : public MergeElementsFixture {};

TEST_F(PressableStillTest, FiresOnceWhenAnyHitOfTheRayIsItsCollider) {
    // With this size the point (270, 480) is the centre of the screen, and a ray through it runs
    // straight ahead from the camera through both boxes, at depths 5 and 10.
    eng::Screen::SetSize(540, 960);
    eng::SceneObject* camObject = eng::SceneObject::Create("Cam");
    auto* cam = camObject->AddComponent<eng::Camera>();
    eng::SceneObject* front = eng::SceneObject::Create("Front");
    front->GetTransform()->SetPosition({0, 0, 5});
    front->AddComponent<eng::BoxCollider>();
    eng::SceneObject* back = eng::SceneObject::Create("Button");
    back->GetTransform()->SetPosition({0, 0, 10});
    back->AddComponent<eng::BoxCollider>();
    auto* button = back->AddComponent<PressableStill>();
    int pressed = 0;
    button->OnPress = [&] { ++pressed; };
    Step();
    // Press and release each get a frame of their own, so that the button sees both as separate
    // touch states.
    auto tap = [&](eng::Vector2 at) {
        eng::Touch::SimulateDown(0, at);
        Step();
        eng::Touch::SimulateUp(0, at);
        Step();
    };
    tap({270, 480});
    EXPECT_EQ(pressed, 0) << "not pressable yet";
    button->SetIsPressable(true);
    // This tap comes when the button is pressable but still has no camera, so no ray can be built;
    // it must be ignored without a failure.
    tap({270, 480});
    EXPECT_EQ(pressed, 0) << "no camera";
    button->SetCam(cam);
    tap({270, 480});
    EXPECT_EQ(pressed, 1) << "behind another collider, once";
    tap({20, 20});
    EXPECT_EQ(pressed, 1) << "the ray misses it";
    // Switching the object off and on must neither lose the touch listener nor add a second one:
    // the count goes from 1 to 2, not to 3.
    back->SetActive(false);
    back->SetActive(true);
    tap({270, 480});
    EXPECT_EQ(pressed, 2) << "listens again once re-enabled";
}

}  // namespace
}  // namespace merge_tests
