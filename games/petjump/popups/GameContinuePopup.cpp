/*
 * Runs the offer from Show to one of two ends. Show either opens the popup and starts the
 * countdown or runs the stop action at once. The countdown ends in StopGame, while WatchAd stops
 * it and lets the advert's outcome decide: success continues the game, failure starts the
 * countdown afresh.
 */
#include "games/petjump/popups/GameContinuePopup.h"

#include <algorithm>

#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/Image.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/startup/AppManager.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::AdManager;
using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::Analytics::AnalyticsParams;
using Quorvin::SDK::Ads::Enums::AdFlow;
GameContinuePopup::Statics& GameContinuePopup::S() { return eng::RunState<Statics>(); }


void GameContinuePopup::OnCreate() { progressFillMask = GameUtils::DeepChild<eng::Image>(GetTransform(), "ProgressFillMask"); }

void GameContinuePopup::GameStarted() {
    eng::Preferences::SetInt(kGameSessionCountKey, GetGameSessionCount() + 1);
    UserData::SetDirty();
    S().countInSession = 0;
}

int GameContinuePopup::GetGameSessionCount() { return eng::Preferences::GetCount(kGameSessionCountKey); }

void GameContinuePopup::Show(const std::string& gameID, Action onContinueGame, Action onStopGame) {
    game = gameID;
    onContinue = std::move(onContinueGame);
    onStop = std::move(onStopGame);
    AdManager* ads = AdManager::Instance();
    // The delay is compared strictly: with the default 1, the first counted game session gets no
    // offer and the second may.
    const bool offer = FirebaseHelper::GetInt("GameContinueDelay", 1) < GetGameSessionCount() &&
                       S().countInSession < FirebaseHelper::GetInt("GameContinueMaxAllowed", 0) && ads &&
                       ads->IsAvailable(AdFlow::ContinueGame, true);
    if (!offer) {
        // Runs a local copy, so the callable stays alive even if the action replaces onStop.
        if (Action stop = onStop) stop();
        return;
    }
    ++S().countInSession;
    Owner()->SetActive(true);
    countdown = StartTask(Countdown());
}

eng::Task GameContinuePopup::Countdown() {
    SetTime(1);
    co_await eng::WaitSeconds(0.5);
    float t = 0;
    while (true) {
        co_await eng::NextFrame();
        if (t > 5) break;
        t += eng::Time::DeltaTime();
        // The bar shows the share of time left: 2 s in, 1 - 2 / 5 = 0.6. The clamp covers the last
        // step, where t passes 5.
        SetTime(std::clamp(1 - t / 5, 0.0f, 1.0f));
    }
    SetTime(0);
    // Must stay last, because StopGame leads to Hide, which stops this very task.
    StopGame();
}

void GameContinuePopup::WatchAd() {
    AnalyticsParams p;
    p.Set("gameID", game);
    p.Set("countInSession", S().countInSession);
    AppManager::AnalyticsEvent("GameContinueWatchRV", p, true);
    // Stopped before the advert starts, or the offer could time out while the advert is showing.
    StopTask(countdown);
    // The callbacks may run after the popup is gone, so they hold a Ref and check it.
    eng::Ref<GameContinuePopup> self(this);
    auto ok = [self] {
        if (GameContinuePopup* g = self.Get()) g->OnAdOK();
    };
    auto fail = [self] {
        if (GameContinuePopup* g = self.Get()) g->OnAdFail();
    };
    if (AdManager* ads = AdManager::Instance())
        ads->TryShowAd(AdFlow::ContinueGame, ok, fail, fail, {}, true);
    else
        ok();
}

void GameContinuePopup::OnAdOK() {
    if (Action cont = onContinue) cont();
    Hide();
}

void GameContinuePopup::OnAdFail() {
    // Begins again with a full bar, unless the popup was closed in the meantime.
    if (Owner()->ActiveInHierarchy()) countdown = StartTask(Countdown());
}

void GameContinuePopup::StopGame() {
    AnalyticsParams p;
    p.Set("gameID", game);
    AppManager::AnalyticsEvent("GameContinueSkip", p, true);
    if (Action stop = onStop) stop();
    Hide();
}

void GameContinuePopup::Hide() {
    StopTask(countdown);
    Owner()->SetActive(false);
}

// Takes a fraction of the bar, 1 full and 0 empty, not seconds.
void GameContinuePopup::SetTime(float t) {
    if (eng::Image* img = progressFillMask.Get()) img->SetFillAmount(t);
}
