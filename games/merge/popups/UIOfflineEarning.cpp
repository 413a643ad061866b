/*
 * Offers coins earned while away as a plain or a tripled claim. Show hands the amount and
 * destination to the shared earned-coins code, then enters IDLE, the only state in which a claim
 * is accepted. The claim picks amount, advert flow and event from one flag, and the advert's end
 * comes back through AfterAdCallBack.
 */
#include "games/merge/popups/UIOfflineEarning.h"

#include "games/merge/board/BoardEventParams.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "shell/startup/AppManager.h"

void UIOfflineEarning::Show(const GameCurrencyType& coins, const eng::Vector3& screenDestination) {
    ShowEarned(coins, screenDestination);
    // The default of 0 keeps the triple button hidden unless the remote value turns it on.
    if (eng::SceneObject* rv = rvButton()) rv->SetActive(Quorvin::SDK::FirebaseHelper::GetInt(kIdleCoinsRVKey, 0) > 0);
    AppManager::AnalyticsEvent("OfflineCoinsShow", BoardEventParams(), true);
    SetState(State::IDLE);
}

void UIOfflineEarning::OnClaimCoins(bool triple) {
    if (state_ != State::IDLE) return;
    // Tripled, 120 earned coins become 360; coinsEarned_ itself is unchanged, so a claim after a
    // refused advert starts from 120 again.
    const GameCurrencyType amount = triple ? coinsEarned_ * 3.0 : coinsEarned_;
    // Passing !triple lets the plain claim pay without a watched advert, while the tripled one
    // needs it.
    FlyClaim(CoinsStart(), endAnimationPosition_,
             triple ? FlyCoinsEngine::AdFlow::IdleCoinsTriple : FlyCoinsEngine::AdFlow::IdleCoins, amount, !triple, true,
             [triple] { AppManager::AnalyticsEvent(triple ? "OfflineCoinsClaimTriple" : "OfflineCoinsClaim", BoardEventParams()); });
}

void UIOfflineEarning::AfterAdCallBack(bool success) {
    // Only a success moves the idle time; after a failed advert it stays as it was.
    if (success) UserData::SetLastTimeGoIdle(eng::DateTime::UtcNow());
    // A popup closed meanwhile (a screen change) stays closed.
    EarnedCoinsPopup::AfterAdvert(success);
}

void UIOfflineEarning::FinalizeFlow(const GameCurrencyType& coins) { CoinsLanded(coins); }
