/*
 * Shows and hides the message and its confirmation child, and on a restart reports the player's
 * progress, wipes it and goes home. Showing and hiding both run Init first, which looks the
 * confirmation up once, so their callers need no set-up call. RestartGame uses neither object and
 * works without Init.
 */
#include "games/merge/popups/UIGameCompleteMessage.h"

#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/TimeSpan.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/FlowManager.h"
#include "shell/startup/AppManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

eng::SceneObject* UIGameCompleteMessage::confirmMessage() const { return ConfirmMessage.Get(); }

void UIGameCompleteMessage::Init() {
    if (ready_) return;
    ConfirmMessage = GameUtils::DeepChild(Owner(), "ConfirmMessage");
    ready_ = true;
}

void UIGameCompleteMessage::Show() {
    Init();
    Owner()->SetActive(true);
}

void UIGameCompleteMessage::ShowConfirmMessage() {
    Init();
    if (eng::SceneObject* confirm = ConfirmMessage.Get()) confirm->SetActive(true);
}

void UIGameCompleteMessage::Hide() {
    Init();
    if (eng::SceneObject* confirm = ConfirmMessage.Get()) confirm->SetActive(false);
    Owner()->SetActive(false);
}

void UIGameCompleteMessage::RestartGame() {
    const eng::DateTime now = eng::DateTime::UtcNow();
    AppManager* app = AppManager::Instance();
    // Without an AppManager the start falls back to now, so the played time is now - now, a zero
    // span, and the event is still sent.
    const eng::TimeSpan played = now - (app ? app->FirstRunTime() : now);
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("TimePlayed", played.ToString());
    params.Set("CurrentLevel", UserData::GetCurrentLevelString());
    params.Set("Coins", UserData::Coins().ToString());
    AppManager::AnalyticsEvent("GameRestart", params);
    // Must come after the event parameters are filled: the level and the coins are read from the
    // same UserData that is wiped here.
    UserData::ResetData();
    FlowManager::BackHome(false);
}
