/*
 * Finds the shared popups once, by object name, and keeps them in run-wide references that the
 * static accessors read. OnCreate must fill these references before anything is looked up or
 * closed, since Find and CloseAll see only what is stored there. Screen changes in FlowManager
 * reach the popups through CloseAll.
 */
#include "shell/navigation/CommonUIManager.h"

#include <utility>

#include "shell/navigation/FlowManager.h"
#include "shell/ui/RatePopup.h"
#include "shell/ui/SettingsPopup.h"
#include "shell/audio/VFXElement.h"
#include "platform/engine/scene/SceneObject.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

template <class T> T* Lookup(eng::SceneObject* root, const char* name) { return GameUtils::DeepChild<T>(root, name); }

}  // namespace
CommonUIManager::Statics& CommonUIManager::S() { return eng::RunState<Statics>(); }


// Null until OnCreate has run, which is how FlowManager::BackHome knows that the scene must be
// loaded.
CommonUIManager* CommonUIManager::Instance() { return S().instance_.Get(); }
::SettingsPopup* CommonUIManager::SettingsPopup() { return As<::SettingsPopup>(S().settingsPopup_); }
::RatePopup* CommonUIManager::RatePopup() { return As<::RatePopup>(S().ratePopup_); }
::VFXElement* CommonUIManager::UnlockVFX() { return S().unlockVFX_.Get(); }

// The table points at the stored references, so each call sees their current values. Names are
// compared by content, and an unknown one gives null, which the cast in Popup passes on. A new
// popup needs an entry here, in OnCreate and in CloseAll.
ICommonPopup* CommonUIManager::Find(std::string_view objectName) {
    const std::pair<const char*, const eng::Ref<ICommonPopup>*> popups[] = {
        {kSettingsPopup, &S().settingsPopup_},     {kOfflineEarning, &S().offlineEarning_},
        {kNoMoneyMessage, &S().noMoneyMessage_},   {kGameCompleteMessage, &S().gameCompleteMessage_},
        {kFeverCompletePopup, &S().feverCompletePopup_}, {kLuckyWheel, &S().luckyWheel_},
        {kGameQuitPopup, &S().gameQuitPopup_},     {kGameTryAgainPopup, &S().gameTryAgainPopup_},
        {kRatePopup, &S().ratePopup_}};
    for (const auto& [name, popup] : popups)
        if (objectName == name) return popup->Get();
    return nullptr;
}

void CommonUIManager::OnCreate() {
    // A later manager overwrites the instance and each reference below, so a popup missing from
    // its scene does not leave the former one behind.
    S().instance_ = this;
    eng::SceneObject* root = Owner();
    S().settingsPopup_ = Lookup<ICommonPopup>(root, kSettingsPopup);
    S().offlineEarning_ = Lookup<ICommonPopup>(root, kOfflineEarning);
    S().noMoneyMessage_ = Lookup<ICommonPopup>(root, kNoMoneyMessage);
    S().gameCompleteMessage_ = Lookup<ICommonPopup>(root, kGameCompleteMessage);
    S().feverCompletePopup_ = Lookup<ICommonPopup>(root, kFeverCompletePopup);
    S().luckyWheel_ = Lookup<ICommonPopup>(root, kLuckyWheel);
    S().gameQuitPopup_ = Lookup<ICommonPopup>(root, kGameQuitPopup);
    S().gameTryAgainPopup_ = Lookup<ICommonPopup>(root, kGameTryAgainPopup);
    S().ratePopup_ = Lookup<ICommonPopup>(root, kRatePopup);
    S().unlockVFX_ = Lookup<::VFXElement>(root, kUnlockVFX);

    // This comes before CloseAll, so any popup placed under this object is closed while its parent
    // is switched on.
    if (eng::SceneObject* games = GameUtils::DeepChild(root, kGamesUI)) games->SetActive(true);
    if (::VFXElement* vfx = S().unlockVFX_.Get()) vfx->Hide();
    CloseAll();
}

void CommonUIManager::Start() {
    // With a flow manager present the launch must not run here, or it would go through the gate
    // and start analytics a second time.
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void CommonUIManager::CloseAll() {
    // The order of this table is the order of closing. Each reference is resolved just before its
    // call, so a popup that goes away during an earlier close is skipped.
    const eng::Ref<ICommonPopup>* popups[] = {&S().settingsPopup_,   &S().gameQuitPopup_,      &S().gameTryAgainPopup_,
                                              &S().ratePopup_,       &S().offlineEarning_,     &S().noMoneyMessage_,
                                              &S().gameCompleteMessage_, &S().luckyWheel_,     &S().feverCompletePopup_};
    for (const eng::Ref<ICommonPopup>* popup : popups)
        if (ICommonPopup* p = popup->Get()) p->CloseFromCommonUI();
}

// This takes the full screen change, so CloseAll of this manager runs again once the transition
// covers the screen.
void CommonUIManager::UnlockAllpopupCallback() { FlowManager::BackHome(false); }

