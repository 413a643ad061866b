#pragma once
// The registry of the popups of the common-UI scene "QS_QmergeCommonUI", on the scene's root
// object. On creation it becomes the instance, finds each popup under its object name (a
// missing one leaves its reference empty), activates "GamesUI", hides the unlock effect and
// closes everything. Started while no flow manager exists (the scene was opened on its own), it
// runs the launch flow. The references live as long as the scene, which stays loaded. Main thread.
#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"

class SettingsPopup;
class UIOfflineEarning;
class UINoMoneyMessage;
class UIGameCompleteMessage;
class UIFeverCompletePopup;
class LuckyWheel;
class GameQuitPopup;
class GameTryAgainPopup;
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
    static ::UIOfflineEarning* UIOfflineEarning();
    static ::UINoMoneyMessage* UINoMoneyMessage();
    static ::UIGameCompleteMessage* UIGameCompleteMessage();
    static ::UIFeverCompletePopup* UIFeverCompletePopup();
    static ::LuckyWheel* UILuckyWheel();
    static ::GameQuitPopup* GameQuitPopup();
    static ::GameTryAgainPopup* GameTryAgainPopup();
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

    /// Forgets the instance and every popup reference.
    static void ResetStatics();

private:
    inline static eng::Ref<CommonUIManager> instance_;
    inline static eng::Ref<::SettingsPopup> settingsPopup_;
    inline static eng::Ref<::UIOfflineEarning> offlineEarning_;
    inline static eng::Ref<::UINoMoneyMessage> noMoneyMessage_;
    inline static eng::Ref<::UIGameCompleteMessage> gameCompleteMessage_;
    inline static eng::Ref<::UIFeverCompletePopup> feverCompletePopup_;
    inline static eng::Ref<::LuckyWheel> luckyWheel_;
    inline static eng::Ref<::GameQuitPopup> gameQuitPopup_;
    inline static eng::Ref<::GameTryAgainPopup> gameTryAgainPopup_;
    inline static eng::Ref<::RatePopup> ratePopup_;
    inline static eng::Ref<::VFXElement> unlockVFX_;
};
