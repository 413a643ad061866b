/*
 * Checks how levels, remote tables and slingshot purchases become the numbers a flight uses.
 * CalcStatsByLevels adds table rows into five values in the order fuel, speed, handling, gliding,
 * height, and CalcFlightParams and the refresh methods turn such values into heights, forces and
 * gravities on a pivot. The parsed tables are static state shared between pivots, so a test that
 * swaps a table within its run calls ResetStatics first. Inputs on a pivot are set before the
 * refresh call that reads them.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/scene/Lifetime.h"
#include "progress/player/UpgradeType.h"
#include "progress/player/UserData.h"
#include "tests/games/flight/FlightFixture.h"

using flight_tests::FlightFixture;
using Stats = PlayerPivot::Stats;

namespace {

class FlightStatsTest : public FlightFixture {
protected:
    // Makes a new object for every call, so a pivot doesn't inherit values from an earlier case.
    PlayerPivot* Pivot() { return eng::SceneObject::Create("Pivot")->AddComponent<PlayerPivot>(); }
};

TEST_F(FlightStatsTest, StatsSumTheRowsOfTheThreePartsAndTheWorld) {
    struct Case {
        const char* name;
        int z, v, w, world;
        Stats expected;
    };
    // The rows can be checked against each other. The negative creature leaves {3, 4, 3, 3, 0}
    // from the vehicle and wings, and creature 15 gives {13, 11, 21, 13, 3}, so the last creature
    // row is {10, 7, 18, 10, 3}. In world 1 a part below level 10 adds nothing, so the fifth case
    // is what the vehicle at 10 gives without the other two.
    const Case cases[] = {
        {"all level 0 in world 0", 0, 0, 0, 0, {3, 4, 4, 5, 0}},
        {"all level 9 in world 0", 9, 9, 9, 0, {32, 39, 52, 32, 8}},
        {"creature 15 uses the last creature row", 15, 0, 0, 0, {13, 11, 21, 13, 3}},
        {"world 1 gates every level below 10", 9, 9, 9, 1, {0, 0, 0, 0, 0}},
        {"world 1 with the vehicle at 10", 0, 10, 0, 1, {15, 20, 12, 12, 2}},
        {"a negative creature level is below the gate", -3, 0, 0, 0, {3, 4, 3, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerPivot::CalcStatsByLevels(c.z, c.v, c.w, c.world), c.expected);
    }
}

TEST_F(FlightStatsTest, MalformedRemoteTablesFallBackToTheirDefaultsWithABreadcrumb) {
    // In turn: too few values, an empty text, values that are not numbers, a row without braces,
    // and a good row followed by a short one. The last case shows that one bad row rejects the
    // whole table.
    const char* bad[] = {"{1,2}", "", "{a,b,c,d,e}", "1,2,3,4,5", "{1,2,3,4,5},{9}"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The tables are parsed once and then kept, as readRCParams records. Without the reset,
        // the second and later texts would never be read.
        PlayerPivot::ResetStatics();
        const size_t before = crash->Breadcrumbs().size();
        SetRemote({{"ZibbyStatsByLevel", text}});
        EXPECT_EQ(PlayerPivot::CalcStatsByLevels(0, 0, 0, 0), (Stats{3, 4, 4, 5, 0}));
        EXPECT_TRUE(PlayerPivot::S().readRCParams);
        // Exactly one breadcrumb more than before, so a bad table is reported once per read and
        // not hidden.
        ASSERT_EQ(crash->Breadcrumbs().size(), before + 1);
        EXPECT_NE(crash->Breadcrumbs().back().find("ZibbyStatsByLevel"), std::string::npos);
    }
    PlayerPivot::ResetStatics();
    SetRemote({{"ZibbyStatsByLevel", "{1,1,1,1,1,7}"}, {"DefaultStatsByWorld", "{1,0,0,0,0},{2,0,0,0,0}"}});
    // A sixth value in a row is accepted and ignored. The sum is the creature row {1, 1, 1, 1, 1},
    // the level 0 vehicle and wings {3, 4, 3, 3, 0} and the world row {1, 0, 0, 0, 0}. In world 1
    // the gate drops all three parts, which leaves the world row alone.
    EXPECT_EQ(PlayerPivot::CalcStatsByLevels(0, 0, 0, 0), (Stats{5, 5, 4, 4, 1}));
    EXPECT_EQ(PlayerPivot::CalcStatsByLevels(0, 0, 0, 1), (Stats{2, 0, 0, 0, 0}));
}

TEST_F(FlightStatsTest, SlingshotPurchasesRaiseBonusesAndTheLaunchForce) {
    struct Case {
        int bought;
        float speed;
        int height;
        float launch, acceleration;
    };
    // The speed and height bonuses stop growing at the third purchase, while the launch values
    // keep growing by 1 and 0.1 per purchase. For 200 purchases that is 400 + 200 = 600 and 20 +
    // 20 = 40.
    const Case cases[] = {
        {0, 0, 0, 400, 20}, {1, 2, 2, 401, 20.1f}, {2, 5, 3, 402, 20.2f}, {3, 10, 4, 403, 20.3f}, {4, 10, 4, 404, 20.4f},
        {200, 10, 4, 600, 40},
    };
    PlayerPivot* pivot = Pivot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        UserData::SetCurrentLevel(UpgradeType::Slingshot, c.bought);
        pivot->RefreshForces();
        EXPECT_FLOAT_EQ(pivot->speedBonus, c.speed);
        EXPECT_EQ(pivot->heightBonus, c.height);
        EXPECT_FLOAT_EQ(pivot->LaunchForce, c.launch);
        EXPECT_NEAR(pivot->AccelerationStrength, c.acceleration, 1e-4f);
    }
}

TEST_F(FlightStatsTest, SteeringSetsTheMultiplierAndTheAngleLimit) {
    // The multiplier runs in a straight line from 0.3 at steering 0 to 0.95 at 60 and stays there.
    // For 30 it is 0.3 + 0.65 / 2 = 0.625, which makes the angle limit 40 * 0.625 = 25.
    const std::pair<float, float> cases[] = {{0, 0.3f}, {30, 0.625f}, {60, 0.95f}, {90, 0.95f}};
    PlayerPivot* pivot = Pivot();
    pivot->ClampFlightAngleMax = 40;
    for (auto [steering, multiplier] : cases) {
        SCOPED_TRACE(steering);
        pivot->rotationForce = steering;
        pivot->RefreshInGameForces();
        EXPECT_NEAR(pivot->rotationSpeedMultiplierInGame, multiplier, 1e-6f);
        EXPECT_NEAR(pivot->clampRotation, 40 * multiplier, 1e-5f);
    }
}

TEST_F(FlightStatsTest, DescentGravitiesDropFromTheFlightHeightToTheGroundUnderThePath) {
    struct Case {
        const char* name;
        bool ground;
        float groundTop;
        float gliding;
        float drop;   // expected height - minY
        float glide;  // the time the formulas use
    };
    const Case cases[] = {
        {"no ground: minY -50", false, 0, 2, 60, 2},
        {"ground at 0", true, 0, 2, 10, 2},
        {"gliding 0 keeps a positive time", true, 0, 0, 10, PlayerPivot::kMinDescendingTime},
        {"ground above the flight height gives no descent", true, 20, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* ground = nullptr;
        if (c.ground) {
            ground = MakeGround();
            // The top of the ground lies 5 above its position, so this puts the surface at
            // groundTop.
            ground->GetTransform()->SetPosition({0, c.groundTop - 5, 1900});
        }
        PlayerPivot* pivot = Pivot();
        pivot->flightTime = 3;
        pivot->speedFlight = 5;
        pivot->descendingTime = c.gliding;
        pivot->FlightHeight = 10;
        pivot->RefreshForces();
        EXPECT_FLOAT_EQ(pivot->heightWithBonus, 10);
        EXPECT_FLOAT_EQ(pivot->GainHeightForce, 10);
        EXPECT_FLOAT_EQ(pivot->GetFlightMinYPos(), c.ground ? c.groundTop : -50.0f);
        // A fall of h in time t needs the gravity 2h / t². With no ground the drop is 10 + 50 =
        // 60, which gives 120 / 4 = 30 for 2 seconds; with ground at 0 it is 20 / 4 = 5.
        EXPECT_NEAR(pivot->descendingGravityInGame, 2 * c.drop / (c.glide * c.glide), 1e-3f);
        // The extra descent covers the same drop in a quarter of the time, so its gravity is 16
        // times as large, for example 80 instead of 5.
        const float quick = c.glide / 4;
        EXPECT_NEAR(pivot->extraDescendingGravityInGame, 2 * c.drop / (quick * quick), 1e-2f);
        // Gliding 0 would divide by zero without the minimum time.
        EXPECT_TRUE(std::isfinite(pivot->descendingGravityInGame));
        // Removed before the next case, which would otherwise find this ground under its path too.
        if (ground) eng::DestroyNow(ground);
    }
}

TEST_F(FlightStatsTest, FlightParamsTakeTheWorldBaseHeightAndShowRoundedUpStats) {
    // The entry that is not a number is skipped, which leaves 15, 20, 25. World 1 therefore reads
    // 20, and world 5, past the end, reads the last entry.
    SetRemote({{"HeightMin", "15,x,20,25"}});
    struct Case {
        int world;
        float flightHeight;
    };
    const Case cases[] = {{0, 15}, {1, 20}, {5, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        PlayerPivot* pivot = Pivot();
        pivot->CalcFlightParams(0, 0, 0, c.world);
        const Stats s = PlayerPivot::CalcStatsByLevels(0, 0, 0, c.world);
        EXPECT_FLOAT_EQ(pivot->FlightHeight, static_cast<float>(s[4]) + c.flightHeight);
    }
    PlayerPivot* pivot = Pivot();
    pivot->CalcFlightParams(0, 0, 0, 0);
    pivot->speedFlightInGame = 4.2f;
    pivot->heightWithBonus = 15.0001f;
    const Stats shown = pivot->GetCurrentStatsWithBonuses();
    // Speed 4.2 is shown as 5 and height 15.0001 as 16: any fraction rounds up, however small.
    EXPECT_EQ(shown, (Stats{3, 5, 4, 5, 16}));
}

TEST_F(FlightStatsTest, ClampedLookupAndTheUncalledHelpers) {
    const std::vector<int> v{4, 5, 6};
    EXPECT_EQ(PlayerPivot::GetClamped(v, -1), 4);
    EXPECT_EQ(PlayerPivot::GetClamped(v, 9), 6);
    EXPECT_EQ(PlayerPivot::GetClamped(std::vector<int>{}, 0), 0);
    EXPECT_FLOAT_EQ(PlayerPivot::CalcParam(5, 0, 10, 100, 200), 150);
    // Inside the range the value is interpolated: 5 is half way from 0 to 10, so the result is
    // half way from 100 to 200. Outside it the result may pass the ends by a little only: 50 gives
    // 220 and -50 gives 90, where the straight line would give 600 and -400.
    EXPECT_FLOAT_EQ(PlayerPivot::CalcParam(50, 0, 10, 100, 200), 220);
    EXPECT_FLOAT_EQ(PlayerPivot::CalcParam(-50, 0, 10, 100, 200), 90);
    EXPECT_TRUE(PlayerPivot::IsLevelInWorld(10, 1));
    EXPECT_FALSE(PlayerPivot::IsLevelInWorld(9, 1));
}

}  // namespace
