#pragma once
// The developer overlay: shown on devices listed in remote "DebugDevices" and while a developer
// alert is raised; frame rate, memory, running time and graphics tier in its information
// panel; a button to the cheat menu. A start-up manager; Init also runs on creation. Main thread.
#include <map>
#include <string>

#include "progress/startup/ManagerBase.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"

namespace eng {
class CanvasGroup;
class SceneObject;
class Label;
}  // namespace eng

class DebugPanel : public eng::GameBehaviour, public ManagerBase {
public:
    /// Remote list of device ids for which the overlay shows (substring test).
    static constexpr const char* kDevicesKey = "DebugDevices";
    /// Seconds between statistics refreshes.
    static constexpr float kRefreshSeconds = 0.5f;
    /// Seconds the advert line stays before it is cleared.
    static constexpr double kAdTextSeconds = 5.0;
    static constexpr const char* kAdTextIdle = "Ad Flow Debug";
    /// The graphics tier reported on desktop.
    static constexpr const char* kGraphicsTier = "Tier3";

    /// The overlay, or none.
    static DebugPanel* Instance();
    /// True while the overlay's skip button is held.
    static bool SkipPressed() { return S().skipPressed_; }
    /// The alerts raised so far, joined by ", ".
    static const std::string& AlertText() { return S().alertText_; }

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    /// Once: finds the children, hides the information panel, checks the device list and
    /// follows every remote-configuration update.
    void Init() override;
    bool IsReady() override { return ready_; }

    /// The overlay's object is active.
    bool IsActive() const;
    /// Activates the overlay when show is true or an alert is raised, else deactivates it.
    void Show(bool show);
    void Toggle();
    /// Shows or hides the information panel.
    void Open();
    void Close();
    /// Flips the open button's alpha between 1 and 0 and hides the information panel.
    void ToggleVisibility();
    /// Shows the cheat menu, when there is one.
    void OpenDebugMenuScreen();
    /// Moves the first launch one day back and refreshes the age line.
    void PromoteUser1Day();
    void OnSkipPointerDown() { S().skipPressed_ = true; }
    void OnSkipPointerUp() { S().skipPressed_ = false; }
    /// Hides the overlay for good: remote updates no longer show it.
    void OnSwipeUp();
    /// Shows the overlay when this device is listed; nothing after a swipe. An empty device id
    /// is never listed.
    void OnRemoteConfig();
    /// The remote-configuration line: fetch state and the test groups.
    void UpdateRCText();
    /// Appends an alert and shows it on the application root's "DebugPanel"/"DebugAlert".
    static void ShowDevAlert(const std::string& alert);
    /// The advert line for "AdNotAllowed" and "AdNotReady"; cleared 5 s after the last change.
    static void ShowAdText(const std::string& name, const std::map<std::string, std::string>& eventData);

    /// The statistics accumulated since the last refresh.
    float totalFPS() const { return totalFPS_; }
    int frames() const { return frames_; }


private:
    static void ApplyAlert();
    void RefreshStats();
    void SetAdText(const std::string& text);
    eng::Task ClearAdText();

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<DebugPanel> instance_;
        bool skipPressed_ = false;
        std::string alertText_;
    };
    static Statics& S();

    eng::Ref<eng::SceneObject> DebugInfoPanel;
    eng::Ref<eng::Label> FPSLabel;
    eng::Ref<eng::Label> MEMLabel;
    eng::Ref<eng::Label> TierLabel;
    eng::Ref<eng::Label> TimeLabel;
    eng::Ref<eng::Label> AppAgeText;
    eng::Ref<eng::Label> RCText;
    eng::Ref<eng::Label> AdText;
    eng::Ref<eng::CanvasGroup> OpenButton;
    float totalFPS_ = 0;
    int frames_ = 0;
    float timer_ = 0;
    bool ready_ = false;
    bool swiped_ = false;
    eng::TaskHandle adClear_;
};
