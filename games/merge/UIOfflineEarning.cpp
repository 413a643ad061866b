/*
 * Handles the offline-coins claim on top of shared popup steps. Show fills the popup, reports the
 * event and enters IDLE; OnClaimCoins then picks the amount and advert flow and passes them to
 * FlyClaim. AfterAdCallBack and FinalizeFlow take the advert's result and the landed coins.
 */
#include "games/merge/UIOfflineEarning.h"

#include "platform/engine/DateTime.h"
#include "platform/engine/SceneObject.h"
#include "progress/MergeData.h"
#include "progress/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "shell/startup/AppManager.h"

namespace {

// Values are read afresh for each event; the tier name is empty while there is no merge data.
Quorvin::SDK::Analytics::AnalyticsParams EventParams() {
    const int tier = UserData::CurrentTier();
    MergeData* data = MergeData::Instance();
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("Level", UserData::GetCurrentLevelString());
    params.Set("Tier", tier);
    params.Set("TierName", data ? data->GetSeriesTitle(tier) : std::string());
    params.Set("Coins", UserData::Coins().ToString());
    return params;
}

}  // namespace

void UIOfflineEarning::Show(const GameCurrencyType& coins, const eng::Vector3& screenDestination) {
    ShowEarned(coins, screenDestination);
    // With the fallback of 0, the triple button stays hidden unless the config gives a positive
    // value.
    if (eng::SceneObject* rv = rvButton()) rv->SetActive(Quorvin::SDK::FirebaseHelper::GetInt(kIdleCoinsRVKey, 0) > 0);
    AppManager::AnalyticsEvent("OfflineCoinsShow", EventParams(), true);
    SetState(State::IDLE);
}

void UIOfflineEarning::OnClaimCoins(bool triple) {
    if (state_ != State::IDLE) return;
    // With 200 coins earned, a plain claim flies 200 and a triple claim 600.
    const GameCurrencyType amount = triple ? coinsEarned_ * 3.0 : coinsEarned_;
    FlyClaim(CoinsStart(), endAnimationPosition_,
             triple ? FlyCoinsEngine::AdFlow::IdleCoinsTriple : FlyCoinsEngine::AdFlow::IdleCoins, amount, !triple, true,
             [triple] { AppManager::AnalyticsEvent(triple ? "OfflineCoinsClaimTriple" : "OfflineCoinsClaim", EventParams()); });
}

void UIOfflineEarning::AfterAdCallBack(bool success) {
    // After a failed advert the earlier idle time stays in place.
    if (success) UserData::SetLastTimeGoIdle(eng::DateTime::UtcNow());
    // A popup closed meanwhile (a screen change) stays closed.
    EarnedCoinsPopup::AfterAdvert(success);
}

void UIOfflineEarning::FinalizeFlow(const GameCurrencyType& coins) { CoinsLanded(coins); }
