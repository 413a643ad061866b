#include "shell/navigation/CommonUIManager.h"

#include "shell/navigation/FlowManager.h"
#include "shell/ui/RatePopup.h"
#include "shell/ui/SettingsPopup.h"
#include "shell/audio/VFXElement.h"
#include "games/merge/LuckyWheel.h"
#include "games/merge/UIFeverCompletePopup.h"
#include "games/merge/UIGameCompleteMessage.h"
#include "games/merge/UINoMoneyMessage.h"
#include "games/merge/UIOfflineEarning.h"
#include "games/petjump/GameQuitPopup.h"
#include "games/petjump/GameTryAgainPopup.h"
#include "platform/engine/SceneObject.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

template <class T> T* Lookup(eng::SceneObject* root, const char* name) { return GameUtils::DeepChild<T>(root, name); }

}  // namespace

CommonUIManager* CommonUIManager::Instance() { return instance_.Get(); }
::SettingsPopup* CommonUIManager::SettingsPopup() { return settingsPopup_.Get(); }
::UIOfflineEarning* CommonUIManager::UIOfflineEarning() { return offlineEarning_.Get(); }
::UINoMoneyMessage* CommonUIManager::UINoMoneyMessage() { return noMoneyMessage_.Get(); }
::UIGameCompleteMessage* CommonUIManager::UIGameCompleteMessage() { return gameCompleteMessage_.Get(); }
::UIFeverCompletePopup* CommonUIManager::UIFeverCompletePopup() { return feverCompletePopup_.Get(); }
::LuckyWheel* CommonUIManager::UILuckyWheel() { return luckyWheel_.Get(); }
::GameQuitPopup* CommonUIManager::GameQuitPopup() { return gameQuitPopup_.Get(); }
::GameTryAgainPopup* CommonUIManager::GameTryAgainPopup() { return gameTryAgainPopup_.Get(); }
::RatePopup* CommonUIManager::RatePopup() { return ratePopup_.Get(); }
::VFXElement* CommonUIManager::UnlockVFX() { return unlockVFX_.Get(); }

void CommonUIManager::OnCreate() {
    instance_ = this;
    eng::SceneObject* root = Owner();
    settingsPopup_ = Lookup<::SettingsPopup>(root, kSettingsPopup);
    offlineEarning_ = Lookup<::UIOfflineEarning>(root, kOfflineEarning);
    noMoneyMessage_ = Lookup<::UINoMoneyMessage>(root, kNoMoneyMessage);
    gameCompleteMessage_ = Lookup<::UIGameCompleteMessage>(root, kGameCompleteMessage);
    feverCompletePopup_ = Lookup<::UIFeverCompletePopup>(root, kFeverCompletePopup);
    luckyWheel_ = Lookup<::LuckyWheel>(root, kLuckyWheel);
    gameQuitPopup_ = Lookup<::GameQuitPopup>(root, kGameQuitPopup);
    gameTryAgainPopup_ = Lookup<::GameTryAgainPopup>(root, kGameTryAgainPopup);
    ratePopup_ = Lookup<::RatePopup>(root, kRatePopup);
    unlockVFX_ = Lookup<::VFXElement>(root, kUnlockVFX);

    if (eng::SceneObject* games = GameUtils::DeepChild(root, kGamesUI)) games->SetActive(true);
    if (::VFXElement* vfx = unlockVFX_.Get()) vfx->Hide();
    CloseAll();
}

void CommonUIManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void CommonUIManager::CloseAll() {
    if (auto* p = settingsPopup_.Get()) p->Hide();
    if (auto* p = gameQuitPopup_.Get()) p->Hide();
    if (auto* p = gameTryAgainPopup_.Get()) p->Hide();
    if (auto* p = ratePopup_.Get()) p->SetIsActive(false);
    if (auto* p = offlineEarning_.Get()) p->Hide(true);
    if (auto* p = noMoneyMessage_.Get()) p->OnHide();
    if (auto* p = gameCompleteMessage_.Get()) p->Hide();
    if (auto* p = luckyWheel_.Get()) p->Hide();
    if (auto* p = feverCompletePopup_.Get()) p->Hide(false);
}

void CommonUIManager::UnlockAllpopupCallback() { FlowManager::BackHome(false); }

void CommonUIManager::ResetStatics() {
    instance_.Reset();
    settingsPopup_.Reset();
    offlineEarning_.Reset();
    noMoneyMessage_.Reset();
    gameCompleteMessage_.Reset();
    feverCompletePopup_.Reset();
    luckyWheel_.Reset();
    gameQuitPopup_.Reset();
    gameTryAgainPopup_.Reset();
    ratePopup_.Reset();
    unlockVFX_.Reset();
}
