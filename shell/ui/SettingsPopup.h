#pragma once
// The settings popup of the common UI: music and sound, haptics, the personalised-adverts
// toggle (the consent switch, or the restricted-data-processing switch when the advertising
// manager requires it), the privacy links, the rating button, the device id (copied to the
// clipboard by three quick taps) and the version label. Children are found by name on creation;
// the music and sound toggles are the AudioMusicToggles on the popup's own object. Without an
// advertising manager the adverts toggle works as the consent switch. Main thread.
#include <string>

#include "platform/engine/scene/GameBehaviour.h"
#include "shell/navigation/ICommonPopup.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
class Button;
class SceneObject;
class Label;
}  // namespace eng

class AudioMusicToggles;

class SettingsPopup : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Closing at a screen change: Hide.
    void CloseFromCommonUI() override { Hide(); }
    /// Child names.
    static constexpr const char* kDeviceId = "DeviceId";
    static constexpr const char* kVerNumText = "VerNumText";
    static constexpr const char* kPopupInner = "PopupInner";
    static constexpr const char* kAdsToggle = "PersonalizedAdsToggle";
    static constexpr const char* kAdsBlock = "Block";
    static constexpr const char* kHapticToggle = "HapticToggle";
    static constexpr const char* kHapticOff = "HapticOff";
    /// Layout triggers of the inner animator.
    static constexpr const char* kTriggerAndroid = "Android";
    static constexpr const char* kTriggerAndroidPA = "AndroidPA";
    /// Taps closer than this (real seconds) continue a tap series; the third copies the id.
    static constexpr double kTapGapSeconds = 0.4;
    static constexpr int kTapsToCopy = 3;

    void OnCreate() override;

    /// Activates the popup and refreshes every control; sends "ShowSettings".
    void Show();
    /// Deactivates the popup.
    void Hide();
    /// Shows or hides the adverts toggle and its "Block" marker; true when shown.
    bool UpdatePersonalizedAds(bool sendAnalytics);
    /// The adverts toggle.
    void OnPersonalizedAdsToggle();
    /// The haptics toggle: flips the player's switch; sends "ToggleHaptic".
    void UpdateVibrations();
    /// A tap on the device id.
    void TapID();
    /// Opens a privacy link through the gate.
    void OpenPolicy(int linkID);
    /// The rating button: the store page.
    void OnRate();

    /// The last layout trigger set on the inner animator ("" before Show).
    const std::string& LastLayoutTrigger() const { return lastTrigger_; }

private:
    void SetHapticMarker();

    eng::Ref<::AudioMusicToggles> AudioMusicToggles;
    eng::Ref<eng::Label> DeviceId;
    eng::Ref<eng::Label> VerNumText;
    eng::Ref<eng::Animator> PopupInner;
    eng::Ref<eng::SceneObject> AdsToggle;
    eng::Ref<eng::SceneObject> AdsBlock;
    eng::Ref<eng::SceneObject> VibrationSettingsButtonOff;
    int tapCtr = 0;
    double tapTime = -1;
    std::string lastTrigger_;
};
