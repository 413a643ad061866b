/*
 * Checks what a flight earns and what it leaves behind: the prize, the rounded distance, the
 * stored best position, the unlocking of the next world and the purchase of upgrades. The
 * manager's methods are called directly on a disabled game, and their effects are read from the
 * preferences, the player's data and the fake analytics and crash reporter. SetUp makes no body or
 * ground; a test that needs a body makes one and assigns it to the game first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/physics/spatial/RigidBody.h"
#include "progress/player/UpgradeType.h"
#include "progress/player/UserData.h"
#include "tests/games/flight/FlightFixture.h"

using eng::Vector3;
using flight_tests::FlightFixture;

namespace {

class FlightPrizeTest : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        SetRemote({});
        ASSERT_TRUE(StepUntil([] { return Quorvin::SDK::FirebaseHelper::IsInitialized(); }, 120));
        game = MakeGame();
    }
    std::vector<std::string> Events() const { return analytics->EventNames(); }
    CanonGameManager* game = nullptr;
};

TEST_F(FlightPrizeTest, PrizeIsAFifthAndATenthOfTheDistanceAfterOnboarding) {
    struct Case {
        int distance;
        bool onboarded;
        double coins, gems;
    };
    // Fractions are dropped: 123 gives 24.6 and 12.3, paid as 24 and 12, and 4 pays nothing. The
    // same 123 during onboarding pays 15 and 10 instead of shares of the distance.
    const Case cases[] = {{123, true, 24, 12}, {4, true, 0, 0}, {0, true, 0, 0}, {123, false, 15, 10}, {2000, true, 400, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        UserData::SetTutorialState(c.onboarded ? UserData::TutorialState::DONE : UserData::TutorialState::TUTORIAL_PLAYGAME);
        auto [coins, gems] = CanonGameManager::CalcPrize(c.distance, 3);
        EXPECT_DOUBLE_EQ(coins.Val(), c.coins);
        EXPECT_DOUBLE_EQ(gems.Val(), c.gems);
    }
}

TEST_F(FlightPrizeTest, DistancesRoundHalvesToEven) {
    game->initPos = {0, 0, 0};
    // Rounding halves away from zero would give 3 and -3 for the first and third case; ties go to
    // the even neighbour instead.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {10.49f, 10}};
    for (auto [z, d] : cases) EXPECT_EQ(game->GetDistanceRelativeToStartPos(z), d) << z;
    game->initPos = {0, 0, -3};
    // The distance is counted from the start, so 0 - (-3) = 3.
    EXPECT_EQ(game->GetDistanceRelativeToStartPos(0), 3);
}

TEST_F(FlightPrizeTest, BestPositionTextReadsBackOrAsZeroWithABreadcrumb) {
    struct Case {
        const char* text;
        Vector3 value;
        const char* breadcrumb;
    };
    const Case cases[] = {
        {"12.5,1,-3", {12.5f, 1, -3}, nullptr},
        {"1,2", {}, "Invalid Vector3 format. string=1,2. Parts=2"},
        {"a,b,c", {}, "Invalid Vector3 format. orig string=a,b,c. exception: "},
        {"", {}, "Invalid Vector3 format. string=. Parts=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const size_t before = crash->Breadcrumbs().size();
        EXPECT_EQ(CanonGameManager::StringToVector3(c.text), c.value);
        if (c.breadcrumb) {
            ASSERT_EQ(crash->Breadcrumbs().size(), before + 1);
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix check; the text after "exception: " is left open.
            EXPECT_EQ(crash->Breadcrumbs().back().rfind(c.breadcrumb, 0), 0u) << crash->Breadcrumbs().back();
        } else {
            EXPECT_EQ(crash->Breadcrumbs().size(), before);
        }
    }
    CanonGameManager::SetCanonGameMaxCrashPos({1.5f, -2, 0.1f});
    // The numbers are written in short form, 0.1 and not the longer expansion of the float, with
    // commas and no spaces.
    EXPECT_EQ(eng::Preferences::GetString("CanonGame.MaxPos"), "1.5,-2,0.1");
    EXPECT_EQ(CanonGameManager::CanonGameMaxCrashPos(), Vector3(1.5f, -2, 0.1f));
}

TEST_F(FlightPrizeTest, UnlockHappensOnlyPastTheFinishAndOutsideTheDeveloperModes) {
    PlayerPivot* body = MakeBody({0, 1, 50});
    body->Body()->SetUseGravity(false);
    game->playerPivot = body;
    eng::SceneObject* fin = eng::SceneObject::Create("FinLine");
    fin->GetTransform()->SetPosition({0, 0, 100});
    game->FinishLine = fin->GetTransform();
    CanonGameManager::SetCanonGameMaxCrashPos({0, 1, 40});
    // A count other than 0 shows that the refused calls leave it alone and that the unlock really
    // resets it.
    UserData::SetCurrentTierGamesPlayed(4);

    EXPECT_FALSE(game->TryUnlockNewWorld());  // not past the line
    CanonGameManager::S().IsDebugParamsOn = true;
    // From here on the body is 20 units past the line, so only the mode flags can refuse the
    // unlock.
    body->Body()->SetPosition({0, 1, 120});
    EXPECT_FALSE(game->TryUnlockNewWorld());
    CanonGameManager::S().IsDebugParamsOn = false;
    CanonGameManager::S().IsSimulationMode = true;
    EXPECT_FALSE(game->TryUnlockNewWorld());
    CanonGameManager::S().IsSimulationMode = false;
    EXPECT_FALSE(UserData::IsTutorialTerrainComplete());
    EXPECT_EQ(UserData::CurrentTierGamesPlayed(), 4);

    eng::Preferences::SetString("Slot.3", "kept");
    EXPECT_TRUE(game->TryUnlockNewWorld());
    EXPECT_TRUE(UserData::IsTutorialTerrainComplete());
    EXPECT_EQ(eng::Preferences::GetString("Slot.3"), "kept");  // the tutorial terrain resets no slot
    // The best position belongs to the world just finished, so the 40 stored above is cleared
    // together with the attempt count.
    EXPECT_EQ(eng::Preferences::GetString("CanonGame.MaxPos"), "0,0,0");
    EXPECT_EQ(UserData::CurrentTierGamesPlayed(), 0);
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "GachaOpen"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "SeriesUp"), events.end());
}

TEST_F(FlightPrizeTest, BuyingAnUpgradeRaisesItsLevelAndTheSlingshotRefreshesTheBody) {
    PlayerPivot* body = MakeBody({0, 1, 0});
    game->playerPivot = body;
    body->RefreshForces();
    EXPECT_FLOAT_EQ(body->LaunchForce, 400);
    game->OnBuyUpgrade(UpgradeType::Slingshot);
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Slingshot), 1);
    // The test does not call RefreshForces again, so the step from 400 to 401 shows that the
    // purchase itself refreshed the body.
    EXPECT_FLOAT_EQ(body->LaunchForce, 401);
    game->OnBuyUpgrade(UpgradeType::Income);
    EXPECT_EQ(UserData::GetCurrentLevel(UpgradeType::Income), 1);
    EXPECT_FLOAT_EQ(body->LaunchForce, 401);
    const auto events = analytics->Events();
    int buys = 0;
    // The comparison adds 1 for a match and 0 otherwise, which counts one event for each of the
    // two purchases.
    for (const auto& e : events) buys += e.name == "BuyUpgrade";
    EXPECT_EQ(buys, 2);
}

}  // namespace
