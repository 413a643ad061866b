// The numeric half of the flying body: stat tables, slingshot bonuses and the in-game forces.
#include <algorithm>
#include <cmath>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/FloatMath.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "progress/content/MergeData.h"
#include "progress/player/UpgradeType.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "shell/startup/AppManager.h"

namespace {

// Each default table holds one row per absolute part level, starting at level 0, with the five
// columns in Stats order. With ten rows, a level above 9 takes the last row, because GetClamped
// limits the index.
constexpr const char* kZibbyDefault =
    "{0,0,1,2,0},{0,1,3,3,0},{0,1,5,2,0},{0,1,7,3,0},{1,2,7,3,1},{1,3,10,3,1},{5,3,13,3,2},{8,5,15,5,2},{9,6,15,9,2},"
    "{10,7,18,10,3}";
constexpr const char* kVehicleDefault =
    "{2,2,1,2,0},{3,5,3,3,1},{4,7,5,4,1},{5,10,6,5,1},{6,12,7,6,1},{7,14,8,7,1},{8,15,9,8,1},{9,16,10,9,2},"
    "{10,18,10,10,2},{15,20,12,12,2}";
constexpr const char* kWingsDefault =
    "{1,2,2,1,0},{2,4,5,2,1},{3,5,7,3,1},{3,6,9,4,2},{4,7,11,5,2},{5,8,13,6,2},{5,9,15,7,2},{6,10,18,8,2},"
    "{6,11,20,9,3},{7,12,22,10,3}";
constexpr const char* kWorldDefault = "{0,0,0,0,0}";

// Rows of at least five whole numbers, or none.
std::optional<std::vector<std::vector<int>>> ParseRows(const std::string& text) {
    // One short row rejects the whole table, so later code can index r[0] to r[4] without a bounds
    // check. Longer rows pass, and their extra numbers are ignored.
    auto rows = MergeData::SplitToList(text);
    if (!rows || rows->empty()) return std::nullopt;
    for (const auto& row : *rows)
        if (static_cast<int>(row.size()) < PlayerPivot::numOfParams) return std::nullopt;
    return rows;
}

// The remote table of a key, or its default (with a breadcrumb) when the remote text is not
// a table of five-number rows.
std::vector<std::vector<int>> ReadTable(const char* key, const char* fallback) {
    std::string text = Quorvin::SDK::FirebaseHelper::GetString(key, fallback);
    if (auto rows = ParseRows(text)) return *rows;
    AppManager::CrashlyticsLog(std::string("[PlayerPivot] malformed remote table ") + key + ", using the default");
    // The fallback is dereferenced without a check, so every default passed here has to parse as
    // rows of at least five numbers.
    return *ParseRows(fallback);
}

}  // namespace

// Fills the shared tables on the first call. The flag is set last, and the functions that use
// these values call this first, so the order in which they run doesn't matter.
void PlayerPivot::InitRCParams() {
    if (S().readRCParams) return;
    using Quorvin::SDK::FirebaseHelper;
    namespace U = Quorvin::SDK::Utilities::GameUtils;
    S().ZibbyStatsByLevel = ReadTable("ZibbyStatsByLevel", kZibbyDefault);
    S().VehicleStatsByLevel = ReadTable("VehicleStatsByLevel", kVehicleDefault);
    S().WingsStatsByLevel = ReadTable("WingsStatsByLevel", kWingsDefault);
    S().DefaultStatsByWorld = ReadTable("DefaultStatsByWorld", kWorldDefault);
    S().SlingshotUpgradeSpeedBonus = U::SplitToFloats(FirebaseHelper::GetString("SlingshotUpgradeSpeedBonus", "0,2,5,10"));
    S().SlingshotUpgradeHeightBonus = U::SplitToInts(FirebaseHelper::GetString("SlingshotUpgradeHeightBonus", "0,2,3,4"));
    S().GlidingTimeFactorNoPress = FirebaseHelper::GetFloat("GlidingTimeFactorNoPress", 4);
    S().FlightForceFactorNoPress = FirebaseHelper::GetFloat("FlightForceFactorNoPress", 4);
    S().rotationMultiplierMin = FirebaseHelper::GetFloat("RotationMultiplierMin", 0.3f);
    S().rotationMultiplierMax = FirebaseHelper::GetFloat("RotationMultiplierMax", 0.95f);
    S().launchForceMin = FirebaseHelper::GetFloat("LaunchForceMin", 400);
    S().launchForceMax = FirebaseHelper::GetFloat("LaunchForceMax", 500);
    S().accelerationStrengthMax = FirebaseHelper::GetFloat("AccelerationStrengthMax", 30);
    S().accelerationStrengthMin = FirebaseHelper::GetFloat("AccelerationStrengthMin", 20);
    S().readRCParams = true;
}

// Adds the world's row and up to three part rows, column by column. With the default tables in
// world 0, levels 4, 2 and 0 give {1,2,7,3,1} + {4,7,5,4,1} + {1,2,2,1,0} = {6,11,14,8,2}.
PlayerPivot::Stats PlayerPivot::CalcStatsByLevels(int zibbyLevel, int vehicleLevel, int wingsLevel, int world) {
    InitRCParams();
    const int gate = world * levelsInWorld;
    auto row = [gate](const std::vector<std::vector<int>>& table, int level) -> Stats {
        // In world 1 the gate is 10: level 9 adds nothing, while level 10 counts. A negative level
        // also adds nothing in world 0.
        if (level < gate || table.empty()) return zeroes;
        // GetClamped returns a copy; binding it to a const reference keeps that copy alive until
        // the lambda returns.
        const std::vector<int>& r = GetClamped(table, level);
        return {r[0], r[1], r[2], r[3], r[4]};
    };
    // The world row isn't gated by any part level, so it counts even when all three parts add
    // nothing.
    Stats worldRow = zeroes;
    if (!S().DefaultStatsByWorld.empty()) {
        const std::vector<int>& r = GetClamped(S().DefaultStatsByWorld, world);
        worldRow = {r[0], r[1], r[2], r[3], r[4]};
    }
    const Stats z = row(S().ZibbyStatsByLevel, zibbyLevel);
    const Stats v = row(S().VehicleStatsByLevel, vehicleLevel);
    const Stats w = row(S().WingsStatsByLevel, wingsLevel);
    Stats out{};
    for (int i = 0; i < numOfParams; ++i) out[i] = worldRow[i] + z[i] + v[i] + w[i];
    return out;
}

float PlayerPivot::CalcParam(float statsPoints, float minStatsPoints, float maxStatsPoints, float minWorldVal,
                             float maxWorldVal) {
    // Lets the result run slightly past the world range: 10% below the minimum and 20% above the
    // maximum. For stats 0 to 60 and values 10 to 20, 90 points give t = 1.5, cut to 1.2, hence
    // 22. The two stat bounds must differ, since their difference is the divisor.
    float t = std::clamp((statsPoints - minStatsPoints) / (maxStatsPoints - minStatsPoints), -0.1f, 1.2f);
    return minWorldVal + (maxWorldVal - minWorldVal) * t;
}

void PlayerPivot::CalcFlightParams(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldIndex) {
    const Stats s = CalcStatsByLevels(zibbyLevel, vehicleLevel, wingsLevel, worldIndex);
    // The heights are kept per body, unlike the shared tables. A separate flag marks them as read,
    // so an empty list isn't fetched again.
    if (!heightsRead_) {
        Heights = Quorvin::SDK::Utilities::GameUtils::SplitToInts(Quorvin::SDK::FirebaseHelper::GetString("HeightMin", "15"));
        heightsRead_ = true;
    }
    flightTime = static_cast<float>(s[0]);
    speedFlight = static_cast<float>(s[1]);
    rotationForce = static_cast<float>(s[2]);
    descendingTime = static_cast<float>(s[3]);
    worldMinHeight = GetClamped(Heights, worldIndex);
    FlightHeight = static_cast<float>(s[4] + worldMinHeight);
    // Must come after the assignments above, because the in-game values are computed from these
    // base fields.
    RefreshForces();
}

void PlayerPivot::RefreshForces() {
    // Bonuses go first: RefreshInGameForces adds speedBonus and heightBonus to the base values.
    RefreshBonuses();
    RefreshLaunchForce();
    RefreshInGameForces();
}

void PlayerPivot::RefreshBonuses() {
    InitRCParams();
    const int n = UserData::GetCurrentLevel(UpgradeType::Slingshot);
    // Slingshot levels past the end of a list keep its last bonus, and an empty list gives 0.
    speedBonus = GetClamped(S().SlingshotUpgradeSpeedBonus, n);
    heightBonus = static_cast<float>(GetClamped(S().SlingshotUpgradeHeightBonus, n));
}

void PlayerPivot::RefreshLaunchForce() {
    InitRCParams();
    const float n = static_cast<float>(UserData::GetCurrentLevel(UpgradeType::Slingshot));
    // Each slingshot level adds one hundredth of the range, without a clamp. With the default
    // limits, level 10 gives a launch force of 410 and an acceleration strength of 21.
    LaunchForce = S().launchForceMin + n / 100.0f * (S().launchForceMax - S().launchForceMin);
    AccelerationStrength = S().accelerationStrengthMin + n / 100.0f * (S().accelerationStrengthMax - S().accelerationStrengthMin);
}

void PlayerPivot::RefreshInGameForces() {
    InitRCParams();
    flightTimeInGame = flightTime;
    speedFlightInGame = speedFlight + speedBonus;
    // Steering is scaled against highestStatValue. With the default multipliers, a stat of 30
    // gives 0.3 + 0.65 * 0.5 = 0.625, and so an angle limit of 18.75 degrees when
    // ClampFlightAngleMax is 30.
    const float s = std::clamp(rotationForce / static_cast<float>(highestStatValue), 0.0f, 1.0f);
    rotationSpeedMultiplierInGame = S().rotationMultiplierMin + (S().rotationMultiplierMax - S().rotationMultiplierMin) * s;
    clampRotation = ClampFlightAngleMax * rotationSpeedMultiplierInGame;
    heightWithBonus = FlightHeight + heightBonus;
    GainHeightForce = heightWithBonus;
    // Needs speedFlightInGame and flightTimeInGame from above, since they decide where the ground
    // is probed.
    const float minY = GetFlightMinYPos();
    // Ground above the flight height gives no descent rather than an upward "gravity".
    const float drop = std::max(0.0f, heightWithBonus - minY);
    const float glide = std::max(descendingTime, kMinDescendingTime);
    // Solves drop = g * t * t / 2 for g, the constant acceleration that covers the drop in the
    // gliding time. A drop of 20 over 4 seconds gives 2.5.
    descendingGravityInGame = 2 * drop / (glide * glide);
    // Dividing the time by the factor multiplies the gravity by its square: with a factor of 4,
    // the same drop takes 1 second and needs 40. The factor must not be 0.
    const float quick = glide / S().GlidingTimeFactorNoPress;
    extraDescendingGravityInGame = 2 * drop / (quick * quick);
}

PlayerPivot::Stats PlayerPivot::GetCurrentStatsWithBonuses() const {
    auto up = [](float v) { return static_cast<int>(std::ceil(v)); };
    // Steering and gliding are shown as raw stats, without the multiplier or the minimum gliding
    // time. Rounding up means a fractional bonus shows as a full point.
    return {up(flightTimeInGame), up(speedFlightInGame), up(rotationForce), up(descendingTime), up(heightWithBonus)};
}

float PlayerPivot::GetFlightMinYPos() const {
    // Estimated flight distance along z: speed 11 with 6 seconds of flight and 8 of gliding probes
    // at 154. The limit keeps the probe between 0 and 1100.
    const float d = std::clamp(speedFlightInGame * (flightTimeInGame + descendingTime), 0.0f, 1100.0f);
    const int mask = eng::LayerMask::GetMask("CharcterCollision", "Ground");
    // The ray starts at height 1000 and reaches down to -2000. It collects every hit, so the
    // lowest surface can be picked rather than the first one met.
    const std::vector<eng::RaycastHit> hits =
        eng::Physics::RaycastAll(eng::Ray(eng::Vector3(0, 1000, d), eng::Vector3::Down()), 3000, mask);
    if (hits.empty()) return -50;
    float lowest = eng::FloatMath::Infinity;
    // Converts a distance along the ray into a world height: a hit at 985 lies at height 15.
    for (const eng::RaycastHit& h : hits) lowest = std::min(lowest, 1000 - h.distance);
    return lowest;
}

float PlayerPivot::GetFlightExpectedMaxHeight() const {
    // Starting at minus infinity lets the flight height win when there is no game manager or ramp.
    float ramp = -eng::FloatMath::Infinity;
    if (CanonGameManager* game = CanonGameManager::Instance())
        if (eng::Transform* r = game->Ramp.Get()) ramp = r->Position().y;
    return std::max(ramp, heightWithBonus);
}
