// The board's popups of the common UI: the no-coins offer, the fever result, the offline
// earnings and the game-complete message, on their content as the common UI builds it.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/board/BoardPopups.h"
#include "games/merge/board/MergeCamResizer.h"
#include "games/merge/MergePopupsFixture.h"
#include "games/merge/popups/UIFeverCompletePopup.h"
#include "games/merge/popups/UIGameCompleteMessage.h"
#include "games/merge/popups/UINoMoneyMessage.h"
#include "games/merge/popups/UIOfflineEarning.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/CreditTextView.h"

namespace merge_tests {
namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using AdType = Quorvin::SDK::Ads::Enums::AdType;

// Gives "<missing>" when no label of that name lies below the root, so a renamed template object
// fails as a readable text mismatch instead of a null access.
std::string LabelText(eng::SceneObject* root, const char* name) {
    auto* label = GameUtils::DeepChild<eng::Label>(root, name);
    return label ? label->Text() : "<missing>";
}

// ---- no coins ----

class NoMoneyTest : public MergePopupsFixture {
protected:
    // The base SetUp has to come first, because it creates the canvas that MakePopup hangs the
    // popup on. The two remote values fix the numbers used below: a price of 100 and an advert
    // reward of 50.
    void SetUp() override {
        MergePopupsFixture::SetUp();
        SetRemote({{"BuyCosts", "100"}, {"RVCoinsValuePerSeries", "0.5"}});
        data->CalcParams();
        popup = MakePopup<UINoMoneyMessage>("NoMoneyMessage", content::kNoMoneyContent);
    }
    // Sets an absolute balance: everything the player holds is taken away before the wanted amount
    // is added. Going from 130 to 30 passes through 0, so a row does not depend on the one before
    // it.
    void SetCoins(double coins) {
        UserData::DecreaseCoins(UserData::Coins(), "test", false);
        UserData::AddCoins(GameCurrencyType(coins), "test", false);
    }
    // Reads the value the counter is heading for, not the text it shows on the way, so no frames
    // have to be stepped before a check. A missing counter gives -1, which matches no balance used
    // here.
    double Counter() {
        auto* counter = GameUtils::DeepChild<CreditTextView>(popup->Owner(), "CoinsText");
        return counter ? counter->valTo().Val() : -1;
    }
    UINoMoneyMessage* popup = nullptr;
};

// One line of the options table. Without options the remote values from SetUp stay as they are.
// Since nothing resets them between rows, such rows have to stand before the first row that sets
// NoMoneyOptions.
struct NoMoneyRow {
    const char* name;
    double coins;
    std::optional<std::string> options;
    // The number inside "You are missing N coins": price less balance, held at zero. 100 - 30
    // gives 70, while a balance of 150 gives 0 and not -50.
    const char* missing;
    bool play;
    bool claim;
};

// In the option list the first number switches the play button and the second the claim button; a
// position left out counts as off. So "0,1" leaves just the claim button and "1" just the play
// button. A piece that is no number takes up no position, which is why "x,1" acts like "1".
TEST_F(NoMoneyTest, LabelAndButtonsFollowThePriceAndTheRemoteOptions) {
    const NoMoneyRow rows[] = {
        {"price 100, coins 30", 30, std::nullopt, "70", true, true},
        {"stale call with more than the price", 150, std::nullopt, "0", true, true},
        {"0,1", 30, "0,1", "70", false, true},
        {"1", 30, "1", "70", true, false},
        {"0,0", 30, "0,0", "70", false, false},
        {"junk piece skipped", 30, "x,1", "70", true, false},
        {"empty", 30, "", "70", false, false},
    };
    // One popup serves all the rows, so each pass has to end closed before the next Show.
    for (const NoMoneyRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.options)
            SetRemote({{"BuyCosts", "100"}, {"RVCoinsValuePerSeries", "0.5"}, {"NoMoneyOptions", *row.options}});
        SetCoins(row.coins);
        // Show receives the balance as an argument, so SetCoins must already have run for the row.
        popup->Show(3, UserData::Coins());
        ASSERT_EQ(popup->GetState(), UINoMoneyMessage::State::IDLE);
        EXPECT_TRUE(popup->Owner()->ActiveSelf());
        EXPECT_EQ(LabelText(popup->Owner(), "Needed_Coins"), std::string("You are missing ") + row.missing + " coins");
        // The reward on the claim button does not depend on the balance: it stays 50 for 30 coins
        // as well as for 150.
        EXPECT_EQ(LabelText(popup->claimCoinsButton(), "Price"), "50");
        EXPECT_EQ(popup->playButton()->ActiveSelf(), row.play);
        EXPECT_EQ(popup->claimCoinsButton()->ActiveSelf(), row.claim);
        EXPECT_DOUBLE_EQ(Counter(), row.coins);
        // OnHide switches the object off within the call, with no frames stepped. Hide, in
        // contrast, goes through CLOSING and its animation.
        popup->OnHide();
        EXPECT_FALSE(popup->Owner()->ActiveSelf());
    }
}

// An advert outcome and what a claim should make of it. Both the no-coins and the fever suite take
// their rows from this type.
struct ClaimRow {
    const char* name;
    std::optional<AdResult> result;  // none: no advert ready
    bool paid;
    // Whether the "Ad Not Available" text is expected in the log. A skipped advert does not raise
    // it, since an advert was there and the player left it.
    bool toast;
};

class NoMoneyClaimTest : public NoMoneyTest, public ::testing::WithParamInterface<ClaimRow> {};

// A watched advert takes the balance from 30 to 130. After the other outcomes it stays at 30 and
// the popup returns to IDLE, still open, so the player can try again.
TEST_P(NoMoneyClaimTest, ClaimCoversThePriceOnlyAfterAWatchedAdvert) {
    const ClaimRow& row = GetParam();
    SetCoins(30);
    // The outcome has to be scripted before the claim, because the fake network answers with it as
    // soon as the advert is asked for.
    ScriptAdvert(AdFlow::BuyCoinsWhenMissing, row.result);
    popup->Show(0, UserData::Coins());
    popup->OnClaimCoins();
    // The popup is already CLOSING when the paid claim returns, without a frame stepped. The
    // second press must therefore change nothing: a second payment would end at 230 instead of
    // 130.
    if (row.paid) {
        EXPECT_EQ(popup->GetState(), UINoMoneyMessage::State::CLOSING);
        popup->OnClaimCoins();  // a second press while it closes
    }
    Settle();
    // The rewarded coins (50) are below the price (100): the claim pays the price.
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), row.paid ? 130 : 30);
    EXPECT_EQ(popup->GetState(), row.paid ? UINoMoneyMessage::State::OFF : UINoMoneyMessage::State::IDLE);
    EXPECT_EQ(popup->Owner()->ActiveSelf(), !row.paid);
    EXPECT_EQ(eng::Log::Contains(kToast), row.toast);
    // An upper bound and not an exact count, because the row without a ready advert need not show
    // one. For the paid row it proves that the second press started no further advert.
    EXPECT_LE(net->shows.size(), 1u);
}

// The row names become part of the test names, so they must be unique and hold just letters,
// digits and underscores. The same goes for the other suites that build names this way.
INSTANTIATE_TEST_SUITE_P(Adverts, NoMoneyClaimTest,
                         ::testing::Values(ClaimRow{"watched", AdResult::Finished, true, false},
                                           ClaimRow{"failed", AdResult::Failed, false, true},
                                           ClaimRow{"skipped", AdResult::Skipped, false, false},
                                           ClaimRow{"unavailable", std::nullopt, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter follows balance changes while the popup is open, and a second Show must not upset
// that. The first 5 coins move its target from 30 to 35; after OnHide the balance goes on to 40
// but the target stays at 35.
TEST_F(NoMoneyTest, ShowingTwiceFollowsTheBalanceOnceAndClosingStopsIt) {
    SetCoins(30);
    popup->Show(0, UserData::Coins());
    popup->Show(0, UserData::Coins());
    UserData::AddCoins(GameCurrencyType(5), "test", false);
    EXPECT_DOUBLE_EQ(Counter(), 35);
    popup->OnHide();
    UserData::AddCoins(GameCurrencyType(5), "test", false);
    EXPECT_DOUBLE_EQ(Counter(), 35);
}

TEST_F(NoMoneyTest, CloseAnimationEndsInOff) {
    SetCoins(30);
    popup->Show(0, UserData::Coins());
    // Hide merely starts the closing. The object stays active until the animation has run out, and
    // the state becomes OFF by then; 120 frames are the limit for it.
    popup->Hide();
    EXPECT_EQ(popup->GetState(), UINoMoneyMessage::State::CLOSING);
    EXPECT_TRUE(StepUntil([&] { return !popup->Owner()->ActiveSelf(); }, 120));
    EXPECT_EQ(popup->GetState(), UINoMoneyMessage::State::OFF);
}

// ---- fever result ----

class FeverCompleteTest : public MergePopupsFixture {
protected:
    void SetUp() override {
        MergePopupsFixture::SetUp();
        popup = MakePopup<UIFeverCompletePopup>("UIFeverCompletePopup", content::kFeverCompleteContent);
    }
    UIFeverCompletePopup* popup = nullptr;
};

class FeverClaimTest : public FeverCompleteTest, public ::testing::WithParamInterface<ClaimRow> {};

// The fever total is earned already, so the advert outcome decides nothing about payment: 240
// coins arrive in all four rows and the popup ends OFF.
TEST_P(FeverClaimTest, TotalIsPaidAndThePopupClosesWhateverTheAdvert) {
    const ClaimRow& row = GetParam();
    ScriptAdvert(AdFlow::FeverResult, row.result);
    popup->Show(GameCurrencyType(240), {270, 900, 10});
    EXPECT_EQ(LabelText(popup->Owner(), "CoinsAmount"), "240");
    popup->OnClaimCoins(false);
    // The wait would also end at once for a popup still in IDLE, as after an ignored claim. The
    // check on the next line rules that case out.
    EXPECT_TRUE(StepUntil([&] { return popup->GetState() != UIFeverCompletePopup::State::IN_ANIMATION; }, 60 * 20));
    EXPECT_NE(popup->GetState(), UIFeverCompletePopup::State::IDLE);
    // A press in this state must not pay again, or the balance would end at 480.
    popup->OnClaimCoins(false);  // pressed again while closing
    Settle();
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), 240);
    EXPECT_EQ(popup->GetState(), UIFeverCompletePopup::State::OFF);
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
    // Even the failed and the unavailable advert leave no message here, because the player loses
    // nothing by them.
    EXPECT_FALSE(eng::Log::Contains(kToast));
}

INSTANTIATE_TEST_SUITE_P(Adverts, FeverClaimTest,
                         ::testing::Values(ClaimRow{"watched", AdResult::Finished, true, false},
                                           ClaimRow{"failed", AdResult::Failed, true, false},
                                           ClaimRow{"skipped", AdResult::Skipped, true, false},
                                           ClaimRow{"unavailable", std::nullopt, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An advert is ready and would finish, so the refusal comes from the popup itself: no advert is
// shown, no coins are paid, and the popup stays in IDLE where the plain claim is still possible.
TEST_F(FeverCompleteTest, TripledClaimIsRefusedAndThePopupStaysOpen) {
    ScriptAdvert(AdFlow::FeverResult, AdResult::Finished);
    popup->Show(GameCurrencyType(240), {270, 900, 10});
    popup->OnClaimCoins(true);
    Settle();
    EXPECT_EQ(popup->GetState(), UIFeverCompletePopup::State::IDLE);
    EXPECT_TRUE(net->shows.empty());
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), 0);
    EXPECT_TRUE(eng::Log::Contains("tripled claim"));
}

TEST_F(FeverCompleteTest, ClaimOutsideIdleIsIgnoredAndScreenChangeClosesThroughTheAnimation) {
    // With an advert ready, a claim that slipped through would leave an entry in net->shows, which
    // makes the empty list below a real proof.
    ScriptAdvert(AdFlow::FeverResult, AdResult::Finished);
    popup->OnClaimCoins(false);  // never shown
    EXPECT_TRUE(net->shows.empty());
    popup->Show(GameCurrencyType(12), {270, 900, 10});
    popup->CloseFromCommonUI();
    EXPECT_EQ(popup->GetState(), UIFeverCompletePopup::State::CLOSING);
    popup->OnClaimCoins(false);
    EXPECT_TRUE(net->shows.empty());
    EXPECT_TRUE(StepUntil([&] { return !popup->Owner()->ActiveSelf(); }, 120));
    EXPECT_EQ(popup->GetState(), UIFeverCompletePopup::State::OFF);
    // A popup that is not shown stays closed; the next show opens it.
    popup->CloseFromCommonUI();
    EXPECT_EQ(popup->GetState(), UIFeverCompletePopup::State::OFF);
    popup->Show(GameCurrencyType(12), {270, 900, 10});
    // Half a second of frames gives a leftover of the earlier closing the chance to switch the
    // reopened popup off, which must not happen.
    Step(30);
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
}

// ---- offline earnings ----

class OfflineEarningTest : public MergePopupsFixture {
protected:
    // The idle time is put five hours back, well away from the current time, so that a claim which
    // resets it can be told from one that leaves it alone.
    void SetUp() override {
        MergePopupsFixture::SetUp();
        popup = MakePopup<UIOfflineEarning>("EarnedIdleCoinsPopUp", content::kOfflineEarningContent);
        stamp = eng::DateTime::UtcNow() - eng::TimeSpan::FromHours(5);
        UserData::SetLastTimeGoIdle(stamp);
    }
    UIOfflineEarning* popup = nullptr;
    // The idle time written in SetUp, kept for comparison after the claim.
    eng::DateTime stamp;
};

struct OfflineRow {
    const char* name;
    bool triple;
    std::optional<AdResult> result;
    double coinsAfter;
    UIOfflineEarning::State state;
    // True when the claim must replace the stored idle time. This goes together with payment: an
    // unpaid claim keeps the old time.
    bool stampReset;
    bool toast;
};

class OfflineClaimTest : public OfflineEarningTest, public ::testing::WithParamInterface<OfflineRow> {};

// A plain claim pays the 40 coins whatever the advert does. A tripled one pays 3 x 40 = 120 after
// a watched advert and otherwise nothing, leaving the popup in IDLE with the earnings still to be
// claimed.
TEST_P(OfflineClaimTest, ClaimPaysByAdvertOutcome) {
    const OfflineRow& row = GetParam();
    SetRemote({{"IdleCoinsRV", "1"}});
    ScriptAdvert(row.triple ? AdFlow::IdleCoinsTriple : AdFlow::IdleCoins, row.result);
    popup->Show(GameCurrencyType(40), {270, 900, 10});
    popup->OnClaimCoins(row.triple);
    // Coins may be in flight before or after the popup's own animation, so the flights are awaited
    // on both sides of it. The result of the middle wait is not checked here; a popup stuck in
    // IN_ANIMATION fails the state check below.
    Settle();
    StepUntil([&] { return popup->GetState() != UIOfflineEarning::State::IN_ANIMATION; }, 60 * 30);
    Settle();
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), row.coinsAfter);
    EXPECT_EQ(popup->GetState(), row.state);
    EXPECT_EQ(UserData::LastTimeGoIdle() != stamp, row.stampReset);
    EXPECT_EQ(eng::Log::Contains(kToast), row.toast);
    // The event records the press and not the payment, so it is expected once even when the advert
    // failed.
    EXPECT_EQ(Count(row.triple ? "OfflineCoinsClaimTriple" : "OfflineCoinsClaim"), 1);
}

using S = UIOfflineEarning::State;
INSTANTIATE_TEST_SUITE_P(
    Claims, OfflineClaimTest,
    ::testing::Values(OfflineRow{"plain_watched", false, AdResult::Finished, 40, S::OFF, true, false},
                      OfflineRow{"plain_failed", false, AdResult::Failed, 40, S::OFF, true, false},
                      OfflineRow{"plain_skipped", false, AdResult::Skipped, 40, S::OFF, true, false},
                      OfflineRow{"plain_unavailable", false, std::nullopt, 40, S::OFF, true, false},
                      OfflineRow{"triple_watched", true, AdResult::Finished, 120, S::OFF, true, false},
                      OfflineRow{"triple_failed", true, AdResult::Failed, 0, S::IDLE, false, true},
                      OfflineRow{"triple_skipped", true, AdResult::Skipped, 0, S::IDLE, false, false},
                      OfflineRow{"triple_unavailable", true, std::nullopt, 0, S::IDLE, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each Show sends the event and raises its count, and the triple button is set anew from the
// remote value. That is why the popup has to be shown again after IdleCoinsRV changes.
TEST_F(OfflineEarningTest, ShowSendsItsCountedEventAndTheTripleButtonFollowsTheRemote) {
    popup->Show(GameCurrencyType(1500), {270, 900, 10});
    EXPECT_EQ(LabelText(popup->Owner(), "CoinsAmount"), GameCurrencyType(1500).ToString());
    EXPECT_FALSE(popup->rvButton()->ActiveSelf());
    EXPECT_TRUE(eng::Log::Contains("Earned coins " + GameCurrencyType(1500).ToString()));
    const auto params = LastEvent("OfflineCoinsShow");
    EXPECT_EQ(Param(params, "Level"), UserData::GetCurrentLevelString());
    EXPECT_EQ(Param(params, "Tier"), "0");
    EXPECT_EQ(Param(params, "TierName"), data->GetSeriesTitle(0));
    // The parameter is not the amount on offer: it is "0" although the popup shows 1500.
    EXPECT_EQ(Param(params, "Coins"), "0");
    EXPECT_EQ(AppManager::GetEventCount("OfflineCoinsShow"), 1);
    // Hide(true) lets the next Show follow directly, with no frames stepped between. Hide(false)
    // leaves the popup in CLOSING.
    popup->Hide(true);
    SetRemote({{"IdleCoinsRV", "2"}});
    popup->Show(GameCurrencyType(10), {270, 900, 10});
    EXPECT_TRUE(popup->rvButton()->ActiveSelf());
    EXPECT_EQ(AppManager::GetEventCount("OfflineCoinsShow"), 2);
}

// Covers two states outside IDLE, a popup not yet shown and one that is closing. In both the press
// must send no event, show no advert and pay nothing.
TEST_F(OfflineEarningTest, ClaimOutsideIdleIsIgnored) {
    ScriptAdvert(AdFlow::IdleCoins, AdResult::Finished);
    popup->OnClaimCoins(false);
    EXPECT_EQ(Count("OfflineCoinsClaim"), 0);
    popup->Show(GameCurrencyType(40), {270, 900, 10});
    popup->Hide(false);
    EXPECT_EQ(popup->GetState(), UIOfflineEarning::State::CLOSING);
    popup->OnClaimCoins(false);
    Settle();
    EXPECT_EQ(Count("OfflineCoinsClaim"), 0);
    EXPECT_TRUE(net->shows.empty());
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), 0);
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
}

// ---- game complete ----

class GameCompleteTest : public MergePopupsFixture {};

// The expected texts show the format: days stand before a dot, so 26 hours read "1.02:00:00", and
// a fraction has seven digits, so 15000001 ticks of 100 ns read "00:00:01.5000001".
TEST_F(GameCompleteTest, RestartSendsTheTimePlayedAndWipesTheProgress) {
    struct Row {
        const char* name;
        eng::TimeSpan played;
        const char* text;
    } rows[] = {
        {"nothing", eng::TimeSpan(), "00:00:00"},
        {"a day and two hours", eng::TimeSpan::FromHours(26), "1.02:00:00"},
        {"fractional ticks", eng::TimeSpan(15000001), "00:00:01.5000001"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The match is exact to the tick, so the clock must stand still from here to RestartGame;
        // no frame is stepped in the loop for that reason.
        GameUtils::SetPrefsDate(AppManager::kFirstRunTimeKey, eng::DateTime::UtcNow() - row.played);
        eng::SceneObject* app = eng::SceneObject::Create("AppBasics");
        app->AddComponent<AppManager>();
        auto* message = MakePopup<UIGameCompleteMessage>("GameCompleteMessage", content::kGameCompleteContent);
        UserData::AddCoins(GameCurrencyType(77), "test", false);
        // Has to be read before the restart, which wipes the progress the event reports on.
        const std::string level = UserData::GetCurrentLevelString();
        message->Show();
        message->ShowConfirmMessage();
        EXPECT_TRUE(message->confirmMessage()->ActiveSelf());
        message->RestartGame();
        const auto params = LastEvent("GameRestart");
        EXPECT_EQ(Param(params, "TimePlayed"), row.text);
        EXPECT_EQ(Param(params, "Coins"), "77");
        EXPECT_EQ(Param(params, "CurrentLevel"), level);
        EXPECT_DOUBLE_EQ(UserData::Coins().Val(), 0);
        // Both objects go at once, so the next row starts with a new AppManager and a new message.
        // The restart has already brought the coins back to 0, which lets each row expect 77
        // again.
        eng::DestroyNow(app);
        eng::DestroyNow(message->Owner());
    }
}

// ---- camera size by the bottom banner ----

struct BannerRow {
    const char* name;
    int bannerHeight;  // 0: no banner shown
    const char* position;
    int size;
};

class MergeCamResizerTest : public MergePopupsFixture, public ::testing::WithParamInterface<BannerRow> {};

// Size is 2 when a banner is up and its position is "bottom", and 1 in the other cases. The height
// does not matter beyond being there: a banner of height 1 counts like one of 150.
TEST_P(MergeCamResizerTest, SizeIsTwoOnlyWithABottomBanner) {
    const BannerRow& row = GetParam();
    SetRemote({{"BannerPosition", row.position}});
    // The banner is brought up before the resizer exists, so the component meets it on its first
    // frames.
    if (row.bannerHeight > 0) {
        net->bannerHeight = row.bannerHeight;
        net->SetReady(AdType::Banner);
        Quorvin::SDK::AdManager::Instance()->TryShowAd(AdFlow::AppBanner, nullptr, nullptr, nullptr, nullptr, true);
    }
    eng::SceneObject* rig = eng::SceneObject::Create("MergeCameraRig");
    auto* animator = rig->AddComponent<eng::Animator>();
    // The Size parameter comes from this controller, so the test stops here if it cannot be
    // loaded.
    ASSERT_TRUE(animator->SetController("Animators/MergeCamera"));
    rig->AddComponent<MergeCamResizer>();
    Step(2);
    EXPECT_EQ(animator->GetInteger("Size"), row.size);
}

INSTANTIATE_TEST_SUITE_P(Banners, MergeCamResizerTest,
                         ::testing::Values(BannerRow{"no_banner", 0, "bottom", 1},
                                           BannerRow{"bottom_banner", 150, "bottom", 2},
                                           BannerRow{"thin_bottom_banner", 1, "bottom", 2},
                                           BannerRow{"top_banner", 150, "top", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merge_tests
