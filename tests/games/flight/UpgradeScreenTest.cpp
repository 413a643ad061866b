// The upgrade screen on the flight canvas: the button states and purchases, the advert once per
// visit, the step bars, level and icon, and the stat bars with the stored last stats.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/flight/screens/StatBar.h"
#include "games/flight/screens/UIStatsBar.h"
#include "games/flight/screens/UIUpgradeButton.h"
#include "games/flight/screens/UpgradeProgressBar.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/core/Log.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "tests/games/flight/FlightScreensFixture.h"

namespace flight_tests {
namespace {

using State = UIUpgradeButton::State;

class UpgradeScreenTest : public FlightScreensFixture {
protected:
    // Returns null when the screen has no button of that type, so the state test asserts the
    // result before using it.
    UIUpgradeButton* Button(UpgradeType type) const {
        for (const auto& b : upgrades->UpgradeButtons())
            if (b->GetUpgradeType() == type) return b.Get();
        return nullptr;
    }
    // The store offers only adding and removing, so the balance is emptied first and then filled.
    // Each change can also refresh the buttons of an open screen, which the advert test makes use
    // of.
    static void SetGems(double gems) {
        UserData::DecreaseDiamonds(UserData::Diamonds(), false);
        UserData::AddDiamonds(GameCurrencyType(gems), false);
    }
};

// One row of the button table. purchases is the total number bought of that type, not the level
// shown, and tierGames and tutorialTerrain are the two ways to unlock adverts.
struct ButtonCase {
    const char* name;
    UpgradeType type;
    int purchases;
    double gems;
    bool onboardingDone;
    int tierGames;
    bool tutorialTerrain;
    State expected;
};

class ButtonStateTest : public UpgradeScreenTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonStateTest, StateFollowsPriceCapAndAdvertRules) {
    const ButtonCase& c = GetParam();
    UserData::SetTutorialState(c.onboardingDone ? UserData::TutorialState::DONE
                                                : UserData::TutorialState::TUTORIAL_PLAYGAME2);
    // The whole player state is stored before Show, so the button works out its state from the
    // finished picture. The screen is opened without animation.
    UserData::SetCurrentLevel(c.type, c.purchases);
    UserData::SetCurrentTierGamesPlayed(c.tierGames);
    UserData::SetIsTutorialTerrainComplete(c.tutorialTerrain);
    SetGems(c.gems);
    upgrades->Show(false);
    UIUpgradeButton* button = Button(c.type);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetState(), c.expected);
    Step(2);
    auto* anim = button->GetComponent<eng::Animator>();
    // The animator takes a frame or two to enter its state, hence the steps before this check. Its
    // state names must equal the texts of UIUpgradeButton::ToString.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, UIUpgradeButton::ToString(c.expected));
}

// The price is 10 gems: having exactly 10 is enough, 9.5 is not. The spawn level can be bought at
// 26 purchases, is closed at 27 and 29 whatever the gems, and opens again at 30. The closed rows
// have a played flight too, so the cap also rules out the advert. An advert needs finished
// onboarding and either a played flight or the completed tutorial world. The first field becomes
// part of the test name, so it must be unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ButtonStateTest,
    testing::Values(ButtonCase{"PriceEqualToGems", UpgradeType::Slingshot, 0, 10, true, 1, false, State::ActiveGems},
                    ButtonCase{"ShownPriceAboveGems", UpgradeType::Income, 0, 9.5, false, 1, false, State::Deactive},
                    ButtonCase{"Spawn26Buyable", UpgradeType::SpawnLevel, 26, 10, true, 1, false, State::ActiveGems},
                    ButtonCase{"Spawn27Capped", UpgradeType::SpawnLevel, 27, 100, true, 1, false, State::Deactive},
                    ButtonCase{"Spawn29Capped", UpgradeType::SpawnLevel, 29, 100, true, 1, true, State::Deactive},
                    ButtonCase{"Spawn30Open", UpgradeType::SpawnLevel, 30, 100, true, 1, false, State::ActiveGems},
                    ButtonCase{"AdvertAfterAFlight", UpgradeType::Income, 0, 0, true, 1, false, State::ActiveRV},
                    ButtonCase{"AdvertAfterTutorialWorld", UpgradeType::Income, 0, 0, true, 0, true, State::ActiveRV},
                    ButtonCase{"NoAdvertBeforeAnyFlight", UpgradeType::Income, 0, 0, true, 0, false, State::Deactive},
                    ButtonCase{"NoAdvertInOnboarding", UpgradeType::Slingshot, 0, 0, false, 3, true, State::Deactive}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(UpgradeScreenTest, BuyingAtTheExactPriceLeavesNoGemsAndCountsThePurchase) {
    FinishOnboarding();
    SetGems(10);
    upgrades->Show(false);
    // Capturing starts before the purchase, so that the analytics message can be found afterwards.
    eng::Log::SetCapture(true);
    UIUpgradeButton* button = Button(UpgradeType::Slingshot);
    ASSERT_EQ(button->GetState(), State::ActiveGems);
    button->OnBuy();
    EXPECT_EQ(UserData::Diamonds().Val(), 0);
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Slingshot), 1);
    EXPECT_TRUE(eng::Log::Contains("Sent an Analytics Event: BuyUpgrade - type: Slingshot, level: 1"));
    EXPECT_NE(button->GetState(), State::ActiveGems);
    // A second press with no gems must neither add a purchase nor take the balance below zero.
    button->OnBuy();  // no longer affordable
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Slingshot), 1);
}

TEST_F(UpgradeScreenTest, OneAdvertPurchasePerVisitWhileTheGemPriceStillApplies) {
    FinishOnboarding();
    UserData::SetCurrentTierGamesPlayed(1);
    // The test network answers each advert with this result by itself, so a purchase needs no
    // further action from the test.
    network->autoResult = AdResult::Finished;
    upgrades->Show(false);
    UIUpgradeButton* button = Button(UpgradeType::Income);
    ASSERT_EQ(button->GetState(), State::ActiveRV);
    button->OnBuy();
    EXPECT_EQ(network->shows, std::vector<AdType>{AdType::Rewarded});
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Income), 1);
    // The advert has been used for this visit and there are no gems, so neither way to pay is
    // left.
    EXPECT_EQ(button->GetState(), State::Deactive);
    SetGems(10);
    EXPECT_EQ(button->GetState(), State::ActiveGems) << "the gem change refreshes the buttons";
    SetGems(0);
    // Starts the count of watched adverts afresh, as a new visit would. The buttons are refreshed
    // after it, because their state depends on that count.
    upgrades->ResetUpgradeButtonsRVCount();
    upgrades->RefreshButtons();
    EXPECT_EQ(button->GetState(), State::ActiveRV);
}

TEST_F(UpgradeScreenTest, AFailedOrMissingAdvertShowsTheToastAndChangesNothing) {
    FinishOnboarding();
    UserData::SetCurrentTierGamesPlayed(1);
    // Two ways to get no reward: an advert that is shown but fails, and none ready to show. In
    // both the button still offers the advert, and the failure comes out only on the press.
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "failed" : "unavailable");
        network->SetReady(AdType::Rewarded, ready);
        network->autoResult = AdResult::Failed;
        upgrades->Show(false);
        UIUpgradeButton* button = Button(UpgradeType::SpawnLevel);
        ASSERT_EQ(button->GetState(), State::ActiveRV);
        button->OnBuy();
        // The toast may take some frames to appear. The result of the wait is not needed, since
        // the next line fails on an empty text.
        StepUntil([this] { return !ToastText().empty(); }, 30);
        EXPECT_EQ(ToastText(), kNoAdToast);
        EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::SpawnLevel), 0);
        // A failed advert doesn't use up the one allowed per visit, so the player can try again.
        EXPECT_EQ(button->CountRVWatched(), 0);
        // Closes the toast so that the second round can't pass on the text left by the first.
        InAppMessage::panel()->SetActive(false);
    }
    // A skipped advert neither buys nor toasts (past the block that follows a failed advert).
    Step(50, 0.25f);
    network->SetReady(AdType::Rewarded, true);
    network->autoResult = AdResult::Skipped;
    Button(UpgradeType::SpawnLevel)->OnBuy();
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::SpawnLevel), 0);
    EXPECT_EQ(ToastText(), "");
}

TEST_F(UpgradeScreenTest, RefreshShowsPriceStepBarsLevelAndIcon) {
    FinishOnboarding();
    SetRemote({{"UpgradeLevels", "4,5,4"}, {"IncomeCost", "10,20,1500"}});
    // The upgrade tables are worked out from the remote values here, so this must follow SetRemote
    // and come before the screen is shown.
    data->CalcParams();
    // Two purchases select the third price, 1500, which is shown as "1.5K". Level 0 takes four
    // purchases, so half of its steps are filled.
    UserData::SetCurrentLevel(UpgradeType::Income, 2);  // level 0, progress 2 of 4
    upgrades->Show(false);
    UIUpgradeButton* button = Button(UpgradeType::Income);
    eng::Transform* t = button->GetTransform();
    EXPECT_EQ(TextUnder(t, "Price"), "1.5K");
    EXPECT_EQ(TextUnder(t, "LevelText"), "1");
    auto* bars = Quorvin::SDK::Utilities::GameUtils::DeepChild<UpgradeProgressBar>(t, "BarsHolder");
    ASSERT_EQ(bars->Bars().size(), 6u);
    int shown = 0, full = 0;
    for (const auto& bar : bars->Bars()) {
        // All six bars exist in the scene, and a level shows as many as it has steps. A bar counts
        // as full only if it is also shown, since a hidden one may keep an old colour.
        shown += bar->Owner()->ActiveSelf();
        full += bar->Owner()->ActiveSelf() && bar->GetColor() == bars->FullBarColor;
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(full, 2);
    auto* icon = Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Image>(t, "Icon");
    EXPECT_EQ(icon->GetSprite(), (*button->spritesPerLevel)[2]);

    // Level 12 reads "3": 4 + 5 + 4 x 10 purchases.
    UserData::SetCurrentLevel(UpgradeType::Income, 4 + 5 + 4 * 10);
    upgrades->RefreshButtons();
    EXPECT_EQ(TextUnder(t, "LevelText"), "3");
}

TEST_F(UpgradeScreenTest, ASpriteListNotOfThreeLeavesTheIconAndLogsAtEveryRefresh) {
    FinishOnboarding();
    UIUpgradeButton* button = Button(UpgradeType::Slingshot);
    auto* icon = Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Image>(button->GetTransform(), "Icon");
    // Leaves two sprites. The list has to hold exactly three before one is chosen from it.
    button->spritesPerLevel->pop_back();
    auto before = eng::Sprite::Create("Before", {8, 8});
    // A sprite that belongs to no list, so any change of the icon would show.
    icon->SetSprite(before);
    button->Refresh();
    button->Refresh();
    // Two refreshes, two breadcrumbs: the message is not held back after the first time.
    EXPECT_EQ(Breadcrumbs("spritesPerLevel missing. Length=2"), 2);
    EXPECT_EQ(icon->GetSprite(), before);
    // An absent list is handled like one of the wrong length: it is reported and the refresh goes
    // on.
    button->spritesPerLevel.reset();
    button->Refresh();
    EXPECT_EQ(Breadcrumbs("spritesPerLevel missing. Length="), 1);
}

TEST_F(UpgradeScreenTest, BeforeTheSecondFlightStepBarsAndButtonsStayHiddenAndNoStatsAreStored) {
    // At this stage of the onboarding the screen offers the flight alone. Its play button must
    // stay, or the player couldn't go on.
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_MERGE);
    upgrades->Show(true);
    EXPECT_TRUE(upgrades->Owner()->ActiveSelf());
    EXPECT_FALSE(Child("Performance")->Owner()->ActiveSelf());
    for (const auto& b : upgrades->UpgradeButtons()) EXPECT_FALSE(b->Owner()->ActiveSelf());
    EXPECT_TRUE(upgrades->ButtonPlay()->ActiveSelf());
    // Nothing may be stored while the stats are hidden, so a later visit doesn't animate from
    // values the player never saw.
    EXPECT_FALSE(eng::Preferences::HasKey("last.stats"));
}

TEST_F(UpgradeScreenTest, StatBarsGrowFromTheLastStatsToTheCurrentOnesAndStoreThem) {
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_PLAYGAME2);
    const PlayerPivot::Stats s = game->playerPivot->GetCurrentStatsWithBonuses();
    // The stored order is fuel, speed, gliding, steering, while Stats has handling before gliding.
    // That is why indexes 2 and 3 change places in the checks below.
    const int last[] = {6, 0, 12, 30};
    UserData::SetLastStats(last);
    upgrades->Show(true);
    UIStatsBar* bars = upgrades->StatsBar();
    ASSERT_NE(bars, nullptr);
    // A bar is full at 60, so the stored 6, 12 and 30 give 0.1, 0.2 and 0.5. Read before any step,
    // the bars still stand at the last stats.
    EXPECT_FLOAT_EQ(bars->fuel->Value(), 0.1f);
    EXPECT_FLOAT_EQ(bars->gliding->Value(), 0.2f);
    EXPECT_FLOAT_EQ(bars->steering->Value(), 0.5f);
    // The new stats are stored as soon as the screen opens, not when the bars arrive, so leaving
    // early doesn't replay the growth.
    EXPECT_EQ(UserData::LastStats(), (std::vector<int>{s[0], s[1], s[3], s[2]}));
    // Long enough for the bars to reach their targets; IsAnimating must then be false.
    Step(240);
    EXPECT_FLOAT_EQ(bars->fuel->Value(), s[0] / 60.0f);
    EXPECT_FLOAT_EQ(bars->speed->Value(), s[1] / 60.0f);
    EXPECT_FLOAT_EQ(bars->gliding->Value(), s[3] / 60.0f);
    EXPECT_FLOAT_EQ(bars->steering->Value(), s[2] / 60.0f);
    EXPECT_FALSE(bars->fuel->IsAnimating());

    // Without the animation, and with a bar that does not ease, the values show at once.
    UserData::SetLastStats(last);
    // A speed of 0 means no easing: the value jumps to its target at once instead of never getting
    // there.
    bars->fuel->lerpSpeed = 0;
    bars->fuel->SetValue(0.9f);
    EXPECT_FLOAT_EQ(bars->fuel->Value(), 0.9f);
    // The old stats were stored again above, so a bar that still started from them would show 0.2
    // here.
    upgrades->Show(false);
    EXPECT_FLOAT_EQ(bars->gliding->Value(), s[3] / 60.0f);
}

TEST_F(UpgradeScreenTest, StatBarMovesAtItsSpeedWithoutPassingItsTarget) {
    auto* bar = Child("Fuel")->Owner()->GetComponent<StatBar>();
    bar->lerpSpeed = 0.5f;
    bar->ApplyImmediate(0);
    bar->SetValue(0.8f);
    Step(30);  // 0.5 s
    // The speed is in bar lengths per second: 0.5 * 0.5 s = 0.25. The tolerance allows for a frame
    // more or less.
    EXPECT_NEAR(bar->Value(), 0.25f, 0.01f);
    Step(10, 0.3f);
    // Three more seconds would carry the bar 1.5 further, so it must stop at its target of 0.8.
    EXPECT_FLOAT_EQ(bar->Value(), 0.8f);
    bar->Add(0.5f);
    // Add works from 0.8, and 0.8 + 0.5 = 1.3 is cut to 1. Targets stay between 0 and 1, so -2
    // becomes 0.
    EXPECT_FLOAT_EQ(bar->Target(), 1);
    bar->SetValue(-2);
    EXPECT_FLOAT_EQ(bar->Target(), 0);
}

TEST_F(UpgradeScreenTest, HideClosesTheScreenThroughItsAnimation) {
    upgrades->Show(false);
    // Lets the screen's animator start before it is asked to close.
    Step(2);
    upgrades->Hide();
    // The object is switched off at the end of the closing animation, so the check waits for that
    // to play.
    Step(30);
    EXPECT_FALSE(upgrades->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace flight_tests
