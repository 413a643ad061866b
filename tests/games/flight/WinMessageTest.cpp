// The end-of-flight window on the flight canvas against the scripted advert network: the claim
// in each advert outcome, the guards of a claim, the credit and the close; the HUD bars.
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "games/flight/screens/ProgressBar.h"
#include "games/flight/screens/UIProgress.h"
#include "games/flight/screens/UIWindParams.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/RectTransform.h"
#include "tests/games/flight/FlightScreensFixture.h"

namespace flight_tests {
namespace {

using Kind = UiWinMessage::MessageType;

// Drives the end window through a claim with the adverts scripted, so a test picks the outcome,
// steps the engine and reads the balances. The window, the network and the coin flights come from
// the base fixture; this class adds the opening, the wait and a count of finish callbacks.
class WinMessageTest : public FlightScreensFixture {
protected:
    // The prize goes both into the pending balances and into Show, because a claim has to zero the
    // first and display the second. The three figures are distance 123, best distance 150 and
    // world length 400.
    void Open(const GameCurrencyType& coins = GameCurrencyType(24), const GameCurrencyType& gems = GameCurrencyType(12),
              Kind kind = Kind::NewRecord) {
        UserData::SetPendingGameCoins(coins);
        UserData::SetPendingGameDiamonds(gems);
        window->Show(kind, 123, 150, 400, coins, gems, [this] { ++finishes; });
    }
    /// Steps until the window closed (or a claim is no longer in progress), at most 5 s.
    void Settle() {
        // Meant to follow a Claim: with no claim under way the condition already holds. A timeout
        // is not reported here, so the expectations after it have to catch a stuck window.
        StepUntil([this] { return !window->IsActive() || !window->IsInClaim(); }, 300);
    }
    int finishes = 0;
};

// One claim made from a prize of 24 coins and 12 gems, with the state expected once it settles.
struct ClaimCase {
    const char* name;
    bool onboardingDone;
    bool withRV;
    std::optional<Quorvin::SDK::Ads::Enums::AdResult> result;  // none: no advert ready
    // Adverts put on screen by the first claim; zero when none was ready or when onboarding skips
    // it.
    size_t shows;
    // Balances after the first claim. Zero coins marks a row without credit and sends the test
    // into its second claim.
    int coins, gems;
    // Set for a rewarded advert that failed or was unavailable, but not for one the player
    // skipped.
    bool toast;
};

class ClaimTableTest : public WinMessageTest, public testing::WithParamInterface<ClaimCase> {};

// Runs the scripted claim and checks its outcome, then, if the prize was not paid, claims again to
// prove the window was left usable.
TEST_P(ClaimTableTest, CreditsWhatTheAdvertEarned) {
    const ClaimCase& c = GetParam();
    if (c.onboardingDone) FinishOnboarding();
    else UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY2);
    const AdType format = c.withRV ? AdType::Rewarded : AdType::Interstitial;
    // Readiness follows the result, yet the onboarding row has an advert ready. Its zero shows
    // therefore prove that onboarding skips the advert, not that there was none to show.
    network->SetReady(format, c.result.has_value());
    network->autoResult = c.result;
    Open();
    window->Claim(c.withRV);
    Settle();
    EXPECT_EQ(network->shows.size(), c.shows);
    EXPECT_EQ(UserData::Coins().Val(), c.coins);
    EXPECT_EQ(UserData::Diamonds().Val(), c.gems);
    EXPECT_EQ(ToastText(), c.toast ? kNoAdToast : "");
    // Coins alone can decide this because the rows credit both currencies or neither.
    const bool credited = c.coins > 0;
    EXPECT_EQ(window->IsActive(), !credited);
    EXPECT_EQ(finishes, credited ? 1 : 0);
    EXPECT_FALSE(window->IsInClaim());
    if (credited) return;
    // Nothing credited: the window can be claimed again, plainly this time.
    network->SetReady(AdType::Interstitial, true);
    network->autoResult = Quorvin::SDK::Ads::Enums::AdResult::Finished;
    window->Claim(false);
    Settle();
    // Exactly the plain prize: a leftover from the refused rewarded claim, or a triple still in
    // force, would show up here.
    EXPECT_EQ(UserData::Coins().Val(), 24);
    EXPECT_EQ(UserData::Diamonds().Val(), 12);
    EXPECT_EQ(finishes, 1);
}

using R = Quorvin::SDK::Ads::Enums::AdResult;
// A plain claim pays 24 and 12 however the interstitial ends, even when it fails or is missing. A
// rewarded claim pays only for a finished advert, three times over: 24 x 3 = 72 and 12 x 3 = 36.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClaimTableTest,
    testing::Values(ClaimCase{"OnboardingPlainNoAdvert", false, false, R::Finished, 0, 24, 12, false},
                    ClaimCase{"InterstitialWatched", true, false, R::Finished, 1, 24, 12, false},
                    ClaimCase{"InterstitialUnavailable", true, false, std::nullopt, 0, 24, 12, false},
                    ClaimCase{"InterstitialFailed", true, false, R::Failed, 1, 24, 12, false},
                    ClaimCase{"RewardedFinishedTriples", true, true, R::Finished, 1, 72, 36, false},
                    ClaimCase{"RewardedFailed", true, true, R::Failed, 1, 0, 0, true},
                    ClaimCase{"RewardedUnavailable", true, true, std::nullopt, 0, 0, 0, true},
                    ClaimCase{"RewardedSkipped", true, true, R::Skipped, 1, 0, 0, false}),
    [](const testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

TEST_F(WinMessageTest, ShowsTheFiguresAndOnlyThePlainClaimDuringOnboarding) {
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY2);
    // A balance unlike the prize, so the coins panel cannot pass by showing the 24 of the prize
    // row.
    UserData::AddCoins(GameCurrencyType(500), "other", false);
    Open();
    Step(2);
    eng::Transform* w = window->GetTransform();
    EXPECT_EQ(TextUnder(Child("PrizeCoins"), "Text"), "24");
    EXPECT_EQ(TextUnder(Child("PrizeDiamonds"), "Text"), "12");
    EXPECT_EQ(TextUnder(Quorvin::SDK::Utilities::GameUtils::DeepChild(w, "Distance"), "Text"), "123");
    EXPECT_EQ(TextUnder(Quorvin::SDK::Utilities::GameUtils::DeepChild(w, "DistanceMost"), "Text"), "150");
    EXPECT_EQ(TextUnder(Quorvin::SDK::Utilities::GameUtils::DeepChild(w, "CoinsPanel"), "Text"), "500");
    EXPECT_FALSE(Child("ButtonRV")->Owner()->ActiveSelf());
    EXPECT_TRUE(Quorvin::SDK::Utilities::GameUtils::DeepChild(Child("ButtonClaim"), "Image")->Owner()->ActiveSelf());
    // The bar shows this flight's distance over the world length, 123 / 400 = 0.3075, and not the
    // best distance of 150.
    EXPECT_NEAR(window->progressBar()->ShownProgress(), 123.0f / 400.0f, 1e-4f);
    EXPECT_TRUE(Child("TitleNewRecord")->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(Child("TitleDefault")->Owner()->ActiveInHierarchy());

    // A second Show while open changes nothing.
    window->Show(Kind::Default, 1, 1, 1, GameCurrencyType(1), GameCurrencyType(1), {});
    EXPECT_EQ(TextUnder(Child("PrizeCoins"), "Text"), "24");
}

TEST_F(WinMessageTest, AfterOnboardingTheRewardedButtonShowsWithoutTheClaimBackground) {
    FinishOnboarding();
    Open(GameCurrencyType(24), GameCurrencyType(12), Kind::FinishAll);
    Step(2);
    EXPECT_TRUE(Child("ButtonRV")->Owner()->ActiveSelf());
    EXPECT_FALSE(Quorvin::SDK::Utilities::GameUtils::DeepChild(Child("ButtonClaim"), "Image")->Owner()->ActiveSelf());
    EXPECT_TRUE(Child("TitleFinishAll")->Owner()->ActiveInHierarchy());
}

// Presses during the advert meet the first guard and presses during the coin flights the second;
// one claim must still yield one advert and one credit.
TEST_F(WinMessageTest, ASecondPressWhileTheAdvertOrTheFlightsRunIsIgnored) {
    FinishOnboarding();
    Open();
    window->Claim(true);  // the rewarded advert stays on screen
    ASSERT_EQ(network->shows.size(), 1u);
    window->Claim(true);
    window->Claim(false);
    EXPECT_EQ(network->shows.size(), 1u);
    // No automatic result was scripted, so the advert ends here by hand, and its result starts the
    // coin and gem flights together.
    network->Finish(R::Finished);
    EXPECT_TRUE(window->IsInCoinsAnim() && window->IsInGemsAnim());
    EXPECT_EQ(flyCoins->GetNumOfActiveAnimations(), 2);
    // Twenty frames in, the flights are still under way, so these two presses arrive before the
    // credit.
    Step(20);
    window->Claim(false);
    window->Claim(true);
    Settle();
    EXPECT_EQ(network->shows.size(), 1u);
    // 72 is one tripled prize; a press that slipped through would have added to it.
    EXPECT_EQ(UserData::Coins().Val(), 72);
    EXPECT_EQ(finishes, 1);
}

// Pins the order at the end of a claim: flights land, balances are credited and the pending prize
// zeroed in one frame, the close clip plays, then the finish callback runs.
TEST_F(WinMessageTest, PendingPrizeIsZeroedInTheFrameOfTheCredit) {
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY2);
    Open();
    window->Claim(false);
    // Stops on the first frame with coins in the balance, so the checks below see that very frame.
    // Pending amounts surviving it would mean the same prize exists twice.
    ASSERT_TRUE(StepUntil([] { return UserData::Coins().Val() > 0; }, 300));
    EXPECT_TRUE(flyCoins->IsFree()) << "credited once both flights have landed";
    EXPECT_EQ(UserData::PendingGameCoins().Val(), 0);
    EXPECT_EQ(UserData::PendingGameDiamonds().Val(), 0);
    EXPECT_TRUE(window->IsActive()) << "the close clip still plays";
    EXPECT_EQ(finishes, 0);
    Settle();
    EXPECT_EQ(finishes, 1);
}

// Gems are paid in whole units, so 0.9 counts as no gem. The claim still has to wait for and end
// its gem flight, or the window would not close.
TEST_F(WinMessageTest, AGemPrizeBelowOneHidesItsRowAndCreditsNothing) {
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY2);
    Open(GameCurrencyType(2), GameCurrencyType(0.9));
    EXPECT_FALSE(Child("PrizeDiamonds")->Owner()->ActiveSelf());
    window->Claim(false);
    ASSERT_EQ(flyCoins->GetNumOfActiveAnimations(), 2) << "the gem flight runs too";
    Step(25);  // past the burst: one gem sprite in flight
    int gemSprites = 0;
    for (const auto& job : flyCoins->animJobs()) gemSprites += static_cast<int>(job.usedCoinsInfo.size());
    // The sum runs over both jobs, coins included: two sprites for the 2 coins and one for the gem
    // flight.
    EXPECT_EQ(gemSprites, 2 + 1);
    Settle();
    EXPECT_EQ(UserData::Coins().Val(), 2);
    EXPECT_EQ(UserData::Diamonds().Val(), 0);
}

// Show is called directly because the callback of Open does not throw. The exception must not
// escape the close, nor leave the claim flags set, since those flags block later presses.
TEST_F(WinMessageTest, AFailingFinishCallbackIsLoggedAndTheWindowStillResets) {
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY2);
    window->Show(Kind::Default, 10, 10, 100, GameCurrencyType(2), GameCurrencyType(1),
                 [] { throw std::runtime_error("boom"); });
    window->Claim(false);
    Settle();
    EXPECT_FALSE(window->IsActive());
    EXPECT_FALSE(window->IsInClaim() || window->IsInCoinsAnim() || window->IsInGemsAnim());
    EXPECT_EQ(Breadcrumbs("On Finish WinMessage: boom"), 1);
    // The next flight's window opens again.
    Open();
    EXPECT_TRUE(window->IsActive());
}

// Onboarding is done and the rewarded claim is used, the path that would otherwise show an advert
// and triple the prize. Debug mode skips both but still reports the finish.
TEST_F(WinMessageTest, DebugModeClosesWithoutAPrize) {
    FinishOnboarding();
    CanonGameManager::S().IsDebugParamsOn = true;
    Open();
    window->Claim(true);
    StepUntil([this] { return !window->IsActive(); }, 120);
    EXPECT_TRUE(network->shows.empty());
    EXPECT_EQ(UserData::Coins().Val(), 0);
    EXPECT_EQ(finishes, 1);
}

// Dividing 50 by a length of zero would give infinity, so the bar has to treat this length as no
// progress.
TEST_F(WinMessageTest, AWorldLengthOfZeroShowsAnEmptyBar) {
    window->Show(Kind::Default, 50, 50, 0, GameCurrencyType(1), GameCurrencyType(1), {});
    EXPECT_EQ(window->progressBar()->ShownProgress(), 0);
}

TEST_F(WinMessageTest, HudBarMovesAtItsSpeedAndStopsOnTheTarget) {
    ProgressBar* bar = Child("Progress")->Owner()->GetComponentInChildren<ProgressBar>(true);
    ASSERT_NE(bar, nullptr);
    ASSERT_FLOAT_EQ(bar->MaxValue(), 400);
    Child("Progress")->Owner()->SetActive(true);
    bar->SetImmediate(0);
    bar->SetCurrentNormalizedProgress(0.5f);  // 200 units: 2 s at 100 units per second
    // One second at 100 units per second covers 100 of the 400 units, hence 0.25.
    Step(60);
    EXPECT_NEAR(bar->ShownProgress(), 0.25f, 0.01f);
    // Large frames would step past the target; each step stops on it.
    for (int i = 0; i < 10; ++i) Step(1, 0.35f);
    // About 100 units remained and a 0.35 s step covers 35, so an unclamped third step would land
    // near 205 instead of 200.
    EXPECT_FLOAT_EQ(bar->ShownProgress(), 0.5f);
    EXPECT_FALSE(bar->IsUpdating());
    // The same stop on the way down: from 200 to 80 units in steps of 30, with more steps than the
    // four needed.
    bar->SetCurrentNormalizedProgress(0.2f);
    Step(10, 0.3f);
    EXPECT_FLOAT_EQ(bar->ShownProgress(), 0.2f);
}

// The balance texts follow the player's balances while the object is active. Showing activates the
// object at once, whereas hiding merely clears the animator's flag.
TEST_F(WinMessageTest, HudFollowsTheBalancesWhileEnabledAndShowsThroughItsAnimator) {
    auto* hud = Child("Progress")->Owner()->GetComponent<UIProgress>();
    hud->Init();
    ASSERT_NE(hud->CoinsPanel(), nullptr);
    EXPECT_EQ(hud->CoinsPanel()->Owner()->Name(), "CoinIcon");
    ASSERT_NE(hud->GemsPanel(), nullptr);
    hud->Owner()->SetActive(false);
    hud->SetVisible(true);
    EXPECT_TRUE(hud->Owner()->ActiveSelf());
    UserData::AddCoins(GameCurrencyType(40), "other", false);
    UserData::AddDiamonds(GameCurrencyType(7), false);
    Step(1);
    EXPECT_EQ(hud->coinsText()->curVal().Val(), 40);
    EXPECT_EQ(hud->gemsText()->curVal().Val(), 7);
    hud->SetVisible(false);
    EXPECT_TRUE(hud->Owner()->ActiveSelf()) << "hiding is the animation's";
    EXPECT_FALSE(hud->GetComponent<eng::Animator>()->GetBool("Visible"));
    hud->Owner()->SetActive(false);
    UserData::AddCoins(GameCurrencyType(1), "other", false);
    // The balance is now 41, but the inactive HUD keeps its last text.
    EXPECT_EQ(hud->coinsText()->curVal().Val(), 40);
}

// Builds the widget by hand. It is handed no references, so the object names and their nesting are
// what it finds the label and the arrow by.
TEST_F(WinMessageTest, WindWidgetWritesSpeedAndTurnsTheArrow) {
    eng::SceneObject* widget = eng::CreateUIObject("Wind");
    eng::SceneObject* speed = eng::CreateUIObject("WindSpeedButton", widget->GetTransform());
    auto* value = eng::CreateUIObject("ValueText", speed->GetTransform())->AddComponent<eng::Label>();
    eng::SceneObject* dir = eng::CreateUIObject("WindDirectionButton", widget->GetTransform());
    eng::SceneObject* arrow =
        eng::CreateUIObject("Image", eng::CreateUIObject("Value", dir->GetTransform())->GetTransform());
    widget->AddComponent<UIWindParams>()->SetWind(12.5f, 30);
    EXPECT_EQ(value->Text(), "12.5 Km/h");
    // A wind of 30 degrees turns the arrow by -30 about z, which reads as 330 in the range from 0
    // to 360.
    EXPECT_NEAR(arrow->GetTransform()->LocalEulerAngles().z, 330, 1e-3f);
}

}  // namespace
}  // namespace flight_tests
