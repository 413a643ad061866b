// The flight game's distances, prize, best crash position, slot offers and world unlocks.
#include <algorithm>
#include <cmath>
#include <vector>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/boosts/Boost.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/screens/ProgressBar.h"
#include "games/common/GameLinks.h"
#include "games/common/IBoard.h"
#include "platform/ui/graphics/Label.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberParse.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/RigidBody.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/FingerPanel.h"

namespace {

constexpr const char* kMaxPosKey = "CanonGame.MaxPos";

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundToEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// Signed on purpose: a position behind the start gives a negative number, and callers that must
// not show one clamp it themselves. With initPos.z at -3, z = 9.6 is 12.6 away and gives 13.
int CanonGameManager::GetDistanceRelativeToStartPos(float z) const {
    const float d = z - initPos.z;
    return RoundToEven(static_cast<double>(d));
}

// Prefers the physics position and uses the transform only when the body has no rigid body. Pulled
// back behind the start it reads 0, as it does with no body.
int CanonGameManager::GetCurrentDistance() const {
    PlayerPivot* p = playerPivot.Get();
    if (!p) return 0;
    const float z = p->Body() ? p->Body()->Position().z : p->GetTransform()->Position().z;
    return std::max(0, GetDistanceRelativeToStartPos(z));
}

// Zero stands for no finish line, so callers must test it before dividing, as UpdateMeter does.
float CanonGameManager::GetCurrentWorldLength() const {
    eng::Transform* fin = FinishLine.Get();
    return fin ? fin->Position().z - initPos.z : 0.0f;
}

// Until onboarding is done the prize is fixed at 15 coins and 10 gems, whatever the distance.
// After that, 250 with both multipliers at 1 gives 50 coins and 25 gems, and a coin multiplier of
// 1.5 raises the coins to 75. Without MergeData both multipliers count as 1.
std::pair<GameCurrencyType, GameCurrencyType> CanonGameManager::CalcPrize(int distance, int /*worldIndex*/) {
    if (!UserData::OnBoardingDone()) return {GameCurrencyType(15), GameCurrencyType(10)};
    MergeData* data = MergeData::Instance();
    const float coinFactor = data ? data->GetIncomeMultiplier(true) : 1.0f;
    const float gemFactor = data ? data->GetIncomeMultiplier(false) : 1.0f;
    const float coins = static_cast<float>(distance) * 0.2f * coinFactor;
    const float gems = static_cast<float>(distance) * 0.1f * gemFactor;
    return {GameCurrencyType(static_cast<double>(coins)), GameCurrencyType(static_cast<double>(gems))};
}

// Nothing saved reads as the zero vector, the same value TryUnlockNewWorld writes to clear the
// record.
eng::Vector3 CanonGameManager::CanonGameMaxCrashPos() {
    return StringToVector3(eng::Preferences::GetString(kMaxPosKey, "0,0,0"));
}

void CanonGameManager::SetCanonGameMaxCrashPos(const eng::Vector3& v) {
    eng::Preferences::SetString(kMaxPosKey, Vector3ToString(v));
}

// The order and the bare commas must stay in step with StringToVector3, or positions already saved
// can't be read back.
std::string CanonGameManager::Vector3ToString(const eng::Vector3& v) { return eng::Format("{0},{1},{2}", v.x, v.y, v.z); }

// Falls back to the zero vector for any text it can't read and logs the reason, so callers need no
// error handling. They can't tell such a result from a real zero, though.
eng::Vector3 CanonGameManager::StringToVector3(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        // Empty pieces are kept, so "1,,3" still has three parts and goes on to the number check,
        // while "1,2" is turned away by the count.
        parts.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 3) {
        std::string joined;
        for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "," : "") + parts[i];
        AppManager::CrashlyticsLog("Invalid Vector3 format. string=" + joined + ". Parts=" + std::to_string(parts.size()));
        return eng::Vector3::Zero();
    }
    float xyz[3];
    for (int i = 0; i < 3; ++i)
        if (!eng::NumberParse::TryParseSingle(parts[static_cast<size_t>(i)], xyz[i])) {
            AppManager::CrashlyticsLog("Invalid Vector3 format. orig string=" + s +
                                       ". exception: Input string was not in a correct format.");
            return eng::Vector3::Zero();
        }
    return {xyz[0], xyz[1], xyz[2]};
}

// Records the current world once the flight is long enough for it; reaching the exact minimum
// already counts.
void CanonGameManager::UpdateOpenNewSlotsData(int dist) {
    MergeData* data = MergeData::Instance();
    if (data && dist >= data->GetMinDistanceToOpenSlots(currentWorld)) UserData::SetLastTerrainOpenSlots(currentWorld);
}

// Returns true only if a world was finished by this call, and then saved progress has changed. It
// relies on the body still being where the flight ended, so call it before the body is reset or
// reloaded.
bool CanonGameManager::TryUnlockNewWorld() {
    if (S().IsDebugParamsOn || S().IsSimulationMode) return false;
    PlayerPivot* p = playerPivot.Get();
    eng::Transform* fin = FinishLine.Get();
    // The debug flag skips the position test altogether, so the world counts as finished even
    // without a finish line.
    if (!UserData::IsDebugFinishTerrain()) {
        const float z = p && p->Body() ? p->Body()->Position().z : 0.0f;
        // The body must be strictly past the line; stopping exactly on it does not finish the
        // world.
        if (!fin || z <= fin->Position().z) return false;
    }
    // The tutorial terrain only sets its own flag and sends its events; the series and the slots
    // are touched only for the worlds after it.
    if (UserData::IsTutorialTerrainComplete()) {
        if (MergeData* data = MergeData::Instance()) data->CompleteSeries();
        UserData::ResetSlots();
        if (IBoard* board = GameLinks::Board()) board->SetRequiredResetOnShowScene(true);
        // Checked after CompleteSeries has run. When it applies, the slots record is set one below
        // the current world, for example to 2 in world 3, replacing what UpdateOpenNewSlotsData
        // may have stored.
        if (!MergeData::IsAbleToCompleteTerrain()) UserData::SetLastTerrainOpenSlots(currentWorld - 1);
    } else {
        CompleteTutorialTerrain();
    }
    // The best position and the count of games belong to the world just finished; kept, they would
    // carry over into the next one's high score and tier count.
    SetCanonGameMaxCrashPos(eng::Vector3::Zero());
    UserData::SetCurrentTierGamesPlayed(0);
    return true;
}

// Setting the flag is what moves the player on: from then CurrentWorldIndex returns the tier plus
// one instead of 0.
void CanonGameManager::CompleteTutorialTerrain() {
    UserData::SetIsTutorialTerrainComplete(true);
    using Quorvin::SDK::Analytics::AnalyticsParams;
    const AnalyticsParams params{{"Tier", UserData::CurrentTier()},
                                 {"TierName", std::string("Tutorial Terrian")},
                                 {"Coins", UserData::Coins().ToString(0)}};
    AppManager::AnalyticsEvent("GachaOpen", params, true);
    AppManager::AnalyticsEvent("SeriesUp", params, true);
    eng::Log::Info("Complete tutorial Terrain");
}

// Raises the level by one and saves it without taking payment or checking an upper limit, so both
// are up to the caller.
void CanonGameManager::OnBuyUpgrade(UpgradeType upgradeType) {
    const int level = UserData::GetCurrentLevel(upgradeType) + 1;
    UserData::SetCurrentLevel(upgradeType, level);
    using Quorvin::SDK::Analytics::AnalyticsParams;
    AppManager::AnalyticsEvent("BuyUpgrade", AnalyticsParams{{"type", ::ToString(upgradeType)}, {"level", level}});
    // Only the slingshot changes something already standing in the scene, so the other upgrades
    // are done at this point.
    if (upgradeType != UpgradeType::Slingshot) return;
    if (PlayerPivot* p = playerPivot.Get()) p->RefreshForces();
    RefreshSlingshot();
    if (FingerPanel* finger = FingerPanel::Instance()) finger->Hide();
}

void CanonGameManager::ShowWinMessage(UiWinMessage::MessageType type) {
    const int distance = GetCurrentDistance();
    const int worldLength = RoundToEven(static_cast<double>(GetCurrentWorldLength()));
    // The best crash is stored as a world position, so it has to be measured from the start before
    // it can be compared with a distance.
    const int best = GetDistanceRelativeToStartPos(CanonGameMaxCrashPos().z);
    // The zero keeps a best position behind the start from giving a negative score, and this
    // flight counts even if its position has not been saved yet.
    const int highScore = std::max({0, best, distance});
    const auto [coins, gems] = CalcPrize(distance, currentWorld);
    // Leaving TUTORIAL_PLAYGAME also ends the flight lessons, since ShowTutorial returns early in
    // any other state.
    if (UserData::tutorialState() == UserData::TutorialState::TUTORIAL_PLAYGAME)
        UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY2);
    // The prize is stored as pending before the window opens, so it is recorded even when there is
    // no window to show it.
    UserData::SetPendingGameCoins(coins);
    UserData::SetPendingGameDiamonds(gems);
    // The window may be closed after this manager is gone; through the Ref the callback then does
    // nothing.
    eng::Ref<CanonGameManager> self = this;
    if (UiWinMessage* window = winMessage())
        window->Show(type, distance, highScore, worldLength, coins, gems, [self] {
            if (CanonGameManager* game = self.Get()) game->HandleEndOfGame();
        });
}

void CanonGameManager::UpdateMeter() {
    const int distance = GetCurrentDistance();
    if (eng::Label* meters = MetersText.Get()) meters->SetText(std::to_string(distance) + "M");
    const float length = GetCurrentWorldLength();
    // A length of 0 would mean dividing by zero, so the bar stays empty then. A distance of 150 in
    // a world of 600 gives 0.25, and past the finish line the value goes above 1.
    if (ProgressBar* bar = progressBar.Get()) bar->SetCurrentNormalizedProgress(length > 0 ? static_cast<float>(distance) / length : 0.0f);
}

// Puts the adjustable boosts at the peak height the body is expected to reach, so run it again
// when the launch forces change. The height is asked for once and shared; x and z stay as placed.
void CanonGameManager::RefreshBoosts() {
    PlayerPivot* body = playerPivot.Get();
    if (!body) return;
    const float height = body->GetFlightExpectedMaxHeight();
    for (Boost* boost : BoostsInWorld) {
        if (!boost->AdjustHeightInWorld) continue;
        eng::Transform* t = boost->GetTransform();
        const eng::Vector3 p = t->Position();
        t->SetPosition({p.x, height, p.z});
    }
}
