#include "shell/navigation/CommonUIManager.h"

#include <utility>

#include "shell/navigation/FlowManager.h"
#include "shell/ui/RatePopup.h"
#include "shell/ui/SettingsPopup.h"
#include "shell/audio/VFXElement.h"
#include "platform/engine/scene/SceneObject.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

template <class T> T* Lookup(eng::SceneObject* root, const char* name) { return GameUtils::DeepChild<T>(root, name); }

}  // namespace

CommonUIManager* CommonUIManager::Instance() { return instance_.Get(); }
::SettingsPopup* CommonUIManager::SettingsPopup() { return As<::SettingsPopup>(settingsPopup_); }
::RatePopup* CommonUIManager::RatePopup() { return As<::RatePopup>(ratePopup_); }
::VFXElement* CommonUIManager::UnlockVFX() { return unlockVFX_.Get(); }

ICommonPopup* CommonUIManager::Find(std::string_view objectName) {
    const std::pair<const char*, const eng::Ref<ICommonPopup>*> popups[] = {
        {kSettingsPopup, &settingsPopup_},     {kOfflineEarning, &offlineEarning_},
        {kNoMoneyMessage, &noMoneyMessage_},   {kGameCompleteMessage, &gameCompleteMessage_},
        {kFeverCompletePopup, &feverCompletePopup_}, {kLuckyWheel, &luckyWheel_},
        {kGameQuitPopup, &gameQuitPopup_},     {kGameTryAgainPopup, &gameTryAgainPopup_},
        {kRatePopup, &ratePopup_}};
    for (const auto& [name, popup] : popups)
        if (objectName == name) return popup->Get();
    return nullptr;
}

void CommonUIManager::OnCreate() {
    instance_ = this;
    eng::SceneObject* root = Owner();
    settingsPopup_ = Lookup<ICommonPopup>(root, kSettingsPopup);
    offlineEarning_ = Lookup<ICommonPopup>(root, kOfflineEarning);
    noMoneyMessage_ = Lookup<ICommonPopup>(root, kNoMoneyMessage);
    gameCompleteMessage_ = Lookup<ICommonPopup>(root, kGameCompleteMessage);
    feverCompletePopup_ = Lookup<ICommonPopup>(root, kFeverCompletePopup);
    luckyWheel_ = Lookup<ICommonPopup>(root, kLuckyWheel);
    gameQuitPopup_ = Lookup<ICommonPopup>(root, kGameQuitPopup);
    gameTryAgainPopup_ = Lookup<ICommonPopup>(root, kGameTryAgainPopup);
    ratePopup_ = Lookup<ICommonPopup>(root, kRatePopup);
    unlockVFX_ = Lookup<::VFXElement>(root, kUnlockVFX);

    if (eng::SceneObject* games = GameUtils::DeepChild(root, kGamesUI)) games->SetActive(true);
    if (::VFXElement* vfx = unlockVFX_.Get()) vfx->Hide();
    CloseAll();
}

void CommonUIManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void CommonUIManager::CloseAll() {
    const eng::Ref<ICommonPopup>* popups[] = {&settingsPopup_,   &gameQuitPopup_,      &gameTryAgainPopup_,
                                              &ratePopup_,       &offlineEarning_,     &noMoneyMessage_,
                                              &gameCompleteMessage_, &luckyWheel_,     &feverCompletePopup_};
    for (const eng::Ref<ICommonPopup>* popup : popups)
        if (ICommonPopup* p = popup->Get()) p->CloseFromCommonUI();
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
