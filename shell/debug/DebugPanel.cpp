/*
 * Shows a developer overlay with frame rate, memory, running time, remote configuration and advert
 * messages. Init finds the widgets by name, applies the device list from remote configuration and
 * subscribes to its updates; Update then gathers frame samples while the info panel is open.
 * Alerts are kept in the run state, not in the overlay, so they can be raised before it exists and
 * are applied by Init. A pending alert overrides requests to hide made through Show, but not a
 * swipe.
 */
#include "shell/debug/DebugPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "shell/startup/AppManager.h"
#include "shell/debug/DebugMenuScreen.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/consent/GateManager.h"
#include "platform/engine/core/RunState.h"

namespace {

using Quorvin::SDK::FirebaseHelper;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// Binary megabytes: 157286400 bytes read as 150.00.
constexpr double kBytesPerMB = 1024.0 * 1024.0;

}  // namespace
DebugPanel::Statics& DebugPanel::S() { return eng::RunState<Statics>(); }


DebugPanel* DebugPanel::Instance() { return S().instance_.Get(); }


void DebugPanel::OnCreate() { Init(); }

void DebugPanel::OnDestroy() {
    // Clears the instance only if it is still this one, so destroying an older overlay does not
    // unregister a newer one.
    if (S().instance_.Get() == this) S().instance_ = nullptr;
}

void DebugPanel::Init() {
    // A second pass would subscribe to the configuration updates twice.
    if (ready_) return;
    S().instance_ = this;
    eng::SceneObject* object = Owner();
    DebugInfoPanel = GameUtils::DeepChild(object, "DebugInfoPanel");
    FPSLabel = GameUtils::DeepChild<eng::Label>(object, "FPSLabel");
    MEMLabel = GameUtils::DeepChild<eng::Label>(object, "MEMLabel");
    TierLabel = GameUtils::DeepChild<eng::Label>(object, "TierLabel");
    TimeLabel = GameUtils::DeepChild<eng::Label>(object, "TimeLabel");
    AppAgeText = GameUtils::DeepChild<eng::Label>(object, "AppAgeText");
    RCText = GameUtils::DeepChild<eng::Label>(object, "RCText");
    AdText = GameUtils::DeepChild<eng::Label>(object, "AdText");
    OpenButton = GameUtils::DeepChild<eng::CanvasGroup>(object, "OpenButton");
    if (TierLabel) TierLabel->SetText(kGraphicsTier);
    if (DebugInfoPanel) DebugInfoPanel->SetActive(false);
    // Captures nothing, so alerts are still collected when the overlay is gone.
    Quorvin::SDK::Components::Common::GateManager::ShowDevAlertAction() = [](const std::string& a) { ShowDevAlert(a); };
    // Applies the values already at hand; the subscription below only covers later updates.
    OnRemoteConfig();
    eng::Ref<DebugPanel> self(this);
    // The action can outlive the overlay, so the handler holds a weak handle and does nothing once
    // it is gone.
    FirebaseHelper::RemoteConfigUpdateAction() += [self] {
        if (self) self->OnRemoteConfig();
    };
    if (!S().alertText_.empty()) ApplyAlert();  // raised before the overlay existed
    timer_ = 0;
    ready_ = true;
}

bool DebugPanel::IsActive() const { return Owner()->ActiveInHierarchy(); }

// Once an alert has been raised in this run, Show(false) leaves the overlay visible, and so does
// Toggle.
void DebugPanel::Show(bool show) { Owner()->SetActive(show || !S().alertText_.empty()); }

void DebugPanel::Toggle() { Show(!IsActive()); }

void DebugPanel::Open() {
    if (DebugInfoPanel) DebugInfoPanel->SetActive(true);
}

void DebugPanel::Close() {
    if (DebugInfoPanel) DebugInfoPanel->SetActive(false);
}

void DebugPanel::ToggleVisibility() {
    // Changes only the button's alpha, with 0.5 as the dividing line: 1 becomes 0, while 0 or 0.5
    // becomes 1. The info panel closes either way.
    if (OpenButton) OpenButton->SetAlpha(OpenButton->Alpha() > 0.5f ? 0.0f : 1.0f);
    Close();
}

void DebugPanel::OpenDebugMenuScreen() {
    if (DebugMenuScreen* menu = DebugMenuScreen::Instance()) menu->Show();
}

void DebugPanel::PromoteUser1Day() {
    AppManager::PromoteUserTime(24);
    AppManager* root = AppManager::Instance();
    if (!AppAgeText || !root) return;
    // Both times are in UTC, so the local offset does not shift the age. Whole days only: 2.7 days
    // shows as 2.
    double days = (eng::DateTime::UtcNow() - root->FirstRunTime().ToUniversalTime()).TotalDays();
    AppAgeText->SetText("Days: " + std::to_string(static_cast<long long>(std::floor(days))));
}

void DebugPanel::OnSwipeUp() {
    eng::Log::Info("Hiding Debug Panel");
    // Stops later configuration updates from bringing the overlay back. The object is deactivated
    // directly because Show would keep it visible while an alert is pending; a new alert or Toggle
    // can still reopen it.
    swiped_ = true;
    Owner()->SetActive(false);
}

void DebugPanel::OnRemoteConfig() {
    if (swiped_) return;
    std::string id = eng::Services::Device().UniqueIdentifier();
    std::string devices = FirebaseHelper::GetString(kDevicesKey, "");
    // An empty id would be "contained" in every list, showing the overlay to every player.
    Show(!id.empty() && devices.find(id) != std::string::npos);
}

void DebugPanel::UpdateRCText() {
    if (!RCText) return;
    std::string text = "RC NOT updated.";
    // When the configuration is ready but has no fetch time, the text after the colon stays empty.
    if (FirebaseHelper::IsRemoteConfigReady()) {
        auto fetched = FirebaseHelper::GetFetchTime();
        text = "RC updated: " + (fetched ? fetched->ToString() : std::string());
    }
    for (int i = 1; i <= 6; ++i) {
        std::string key = "TestGroup" + std::to_string(i);
        // \"nothing\" marks a missing key, so only groups with a real value get a line, such as
        // \"TestGroup2 = B\".
        std::string value = FirebaseHelper::GetString(key, "nothing");
        if (!value.empty() && value != "nothing") text += "\n" + key + " = " + value;
    }
    RCText->SetText(text);
}

void DebugPanel::ShowDevAlert(const std::string& alert) {
    // Alerts add up over the run: \"a\" and then \"b\" reads \"a, b\".
    if (!S().alertText_.empty()) S().alertText_ += ", ";
    S().alertText_ += alert;
    ApplyAlert();
}

void DebugPanel::ApplyAlert() {
    AppManager* root = AppManager::Instance();
    if (!root) return;  // applied when the overlay starts
    // Searched from the application root rather than through Instance(), so an overlay that has
    // not registered itself yet can be found and activated.
    eng::SceneObject* panel = GameUtils::DeepChild(root->Owner(), "DebugPanel");
    if (!panel) return;
    panel->SetActive(true);
    eng::SceneObject* alert = GameUtils::DeepChild(panel, "DebugAlert");
    if (!alert) return;
    alert->SetActive(true);
    if (auto* label = alert->GetComponentInChildren<eng::Label>(true)) label->SetText("ALERT: " + S().alertText_);
}

void DebugPanel::Update() {
    // No samples are taken while the info panel is closed, so the average covers only the time it
    // is open.
    if (!DebugInfoPanel || !DebugInfoPanel->ActiveSelf()) return;
    float dt = eng::Time::DeltaTime();
    // A stopped clock gives no frame time: 0/0 would poison the average for good.
    if (dt <= 0) return;
    timer_ += dt;
    // Frame time is scaled, so dividing the time scale by it gives the real rate: at scale 2 a
    // real frame of 0.02 s reports 0.04, and 2 / 0.04 is 50.
    totalFPS_ += eng::Time::TimeScale() / dt;
    ++frames_;
    if (timer_ >= kRefreshSeconds) RefreshStats();
}

// Averages the rates of the separate frames, then starts a new window. Needs at least one counted
// frame, which Update ensures by counting before it calls.
void DebugPanel::RefreshStats() {
    float average = totalFPS_ / static_cast<float>(frames_);
    if (FPSLabel) FPSLabel->SetText(fmt::format("FPS: {:.2f}", average));
    double mb = static_cast<double>(eng::Services::Device().UsedMemoryBytes()) / kBytesPerMB;
    if (MEMLabel) MEMLabel->SetText(fmt::format("MB: {:.2f}", mb));
    timer_ = 0;
    totalFPS_ = 0;
    frames_ = 0;
    double real = eng::Time::RealtimeSinceStartup();
    auto minutes = static_cast<long long>(real / 60.0);
    // What is left after the whole minutes: 125.7 s gives 2 and 5, shown as 2:05. Hours are not
    // split off, so 3725 s shows as 62:05.
    auto seconds = static_cast<long long>(std::floor(real - static_cast<double>(minutes) * 60.0));
    if (TimeLabel) TimeLabel->SetText(fmt::format("Time: {}:{:02}", minutes, seconds));
}

void DebugPanel::ShowAdText(const std::string& name, const std::map<std::string, std::string>& eventData) {
    DebugPanel* panel = Instance();
    // Events that arrive while the overlay is hidden are dropped, not kept for later.
    if (!panel || !panel->IsActive()) return;
    // A missing key reads as empty text, so an incomplete event still produces a line.
    auto value = [&eventData](const char* key) {
        auto it = eventData.find(key);
        return it == eventData.end() ? std::string() : it->second;
    };
    if (name == "AdNotAllowed")
        panel->SetAdText(value("flow") + " : " + value("reason"));
    else if (name == "AdNotReady")
        panel->SetAdText(value("flow") + " : Not Ready");
}

void DebugPanel::SetAdText(const std::string& text) {
    if (AdText) AdText->SetText(text);
    // Ends the countdown of the previous message, which would otherwise wipe this one too early.
    if (adClear_) StopTask(adClear_);
    adClear_ = StartTask(ClearAdText());
}

eng::Task DebugPanel::ClearAdText() {
    co_await eng::WaitSeconds(kAdTextSeconds);
    // Checked after the wait, since the label can disappear in the meantime.
    if (AdText) AdText->SetText(kAdTextIdle);
}
