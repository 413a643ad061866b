#pragma once
// The registry of the popups of the common-UI scene "QS_QmergeCommonUI", on the scene's root
// object. On creation it becomes the instance, finds each popup under its object name (a
// missing one leaves its reference empty), activates "GamesUI", hides the unlock effect and
// closes everything. Started while no flow manager exists (the scene was opened on its own), it
// runs the launch flow. The references live as long as the scene, which stays loaded. Each popup
// implements ICommonPopup, through which CloseAll closes it. The accessors of the games' popups
// are found by object name (Popup<T>), so that the shell need not know those types. Main thread.
#include <string_view>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "shell/navigation/ICommonPopup.h"

class SettingsPopup;
class RatePopup;
class VFXElement;

class CommonUIManager : public eng::GameBehaviour {
public:
    /// The scene and the object names the popups are found under.
    static constexpr const char* kSceneName = "QS_QmergeCommonUI";
    static constexpr const char* kSettingsPopup = "SettingsPopup";
    static constexpr const char* kOfflineEarning = "EarnedIdleCoinsPopUp";
    static constexpr const char* kNoMoneyMessage = "NoMoneyMessage";
    static constexpr const char* kGameCompleteMessage = "GameCompleteMessage";
    static constexpr const char* kFeverCompletePopup = "UIFeverCompletePopup";
    static constexpr const char* kLuckyWheel = "LuckyWheel";
    static constexpr const char* kGameQuitPopup = "GameQuitPopup";
    static constexpr const char* kGameTryAgainPopup = "GameFailedPopup";
    static constexpr const char* kRatePopup = "RatePopup";
    static constexpr const char* kUnlockVFX = "UnlockVFX";
    static constexpr const char* kGamesUI = "GamesUI";

    /// The manager, or null while the common-UI scene is not loaded.
    static CommonUIManager* Instance();
    static ::SettingsPopup* SettingsPopup();
    /// The popup found under one of the object names above (the games' popup classes), or null.
    template <class T> static T* Popup(std::string_view objectName) { return dynamic_cast<T*>(Find(objectName)); }
    static ::RatePopup* RatePopup();
    static ::VFXElement* UnlockVFX();

    void OnCreate() override;
    void Start() override;

    /// Closes every registered popup at once, skipping the absent ones: settings, quit and
    /// try-again (each runs its pending cancel action), rating, offline earnings (at once),
    /// no coins, game complete, lucky wheel, fever result (through its close animation).
    void CloseAll();
    /// Returns to the board without an advert.
    void UnlockAllpopupCallback();


private:
    template <class T> static T* As(const eng::Ref<ICommonPopup>& popup) { return dynamic_cast<T*>(popup.Get()); }
    static ICommonPopup* Find(std::string_view objectName);

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<CommonUIManager> instance_;
        eng::Ref<ICommonPopup> settingsPopup_;
        eng::Ref<ICommonPopup> offlineEarning_;
        eng::Ref<ICommonPopup> noMoneyMessage_;
        eng::Ref<ICommonPopup> gameCompleteMessage_;
        eng::Ref<ICommonPopup> feverCompletePopup_;
        eng::Ref<ICommonPopup> luckyWheel_;
        eng::Ref<ICommonPopup> gameQuitPopup_;
        eng::Ref<ICommonPopup> gameTryAgainPopup_;
        eng::Ref<ICommonPopup> ratePopup_;
        eng::Ref<::VFXElement> unlockVFX_;
    };
    static Statics& S();
};
