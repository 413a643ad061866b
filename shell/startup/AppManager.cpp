/*
 * Boots the application and keeps its run-wide state. Init loads SCENE_BASIC unless an instance
 * exists; OnCreate registers the instance, and Start launches InitSequence, which readies the
 * managers one by one, waits a limited time for remote configuration, sends the start events, runs
 * the late initialization and ends with the callback that Init stored. Scene loads go through a
 * shared pending list whose entries are matched by name when a scene reports loaded. The state
 * lives outside the object because the static functions are also used while no instance exists.
 */
#include "shell/startup/AppManager.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "shell/startup/BannerDecision.h"
#include "shell/navigation/FlowManager.h"
#include "progress/startup/ManagerBase.h"
#include "progress/startup/ManagerWithLateInit.h"
#include "shell/startup/VersionManager.h"
#include "shell/ui/ModalPanel.h"
#include "shell/ui/InAppMessage.h"
#include "shell/notifications/NotificationsManager.h"
#include "shell/audio/VibrationManager.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Quality.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "sdk/foundation/components/TypeName.h"
#include "sdk/foundation/dispatch/UserEngagement.h"
#include "platform/engine/core/RunState.h"

using Quorvin::SDK::AdManager;
using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::UserEngagement;
using Quorvin::SDK::Components::Common::GateManager;
using Quorvin::SDK::Tracking::TrackingManager;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

const eng::Color AppManager::BusyVisibleColor{1.0f, 1.0f, 1.0f, 0.36f};

namespace {

struct PendingLoad {
    std::string scene;
    std::vector<AppManager::Callback> callbacks;
};

// A scene stays in pending from AddScene until its loaded event or a refused load. The
// subscription is held only while it is needed and is tied to the engine it was made on.
struct SceneLoadState {
    std::vector<PendingLoad> pending;
    eng::Subscription subscription;
    const eng::Engine* engine = nullptr;  // the engine whose scene-loaded event is subscribed
};

// What one run keeps: the instance, the current screen, the callback of Init, the scene loads.
struct AppManagerState {
    eng::Ref<AppManager> instance;
    std::string screen;
    AppManager::Callback callback;
    SceneLoadState loads;
};
AppManagerState& State() { return eng::RunState<AppManagerState>(); }
eng::Ref<AppManager>& InstanceRef() { return State().instance; }
std::string& CurrentScreenSlot() { return State().screen; }
AppManager::Callback& InitCallbackSlot() { return State().callback; }
SceneLoadState& SceneLoads() { return State().loads; }

bool IsScenePending(const std::string& name) {
    for (const auto& p : SceneLoads().pending)
        if (p.scene == name) return true;
    return false;
}

// Whole seconds, halves to even, as decimal text.
std::string RoundedText(double seconds) { return std::to_string(static_cast<long long>(std::nearbyint(seconds))); }

// Starts the advertising manager when it can be started.
template <class Ads>
void StartAdvertising(Ads* ads) {
    if (!ads) {
        eng::Log::Error("AppManager: no advertising manager; adverts do not start");
        return;
    }
    // Checked at compile time, so a manager type without Init(bool) still builds and only the
    // warning remains.
    if constexpr (requires { ads->Init(true); })
        ads->Init(true);
    else
        eng::Log::Warning("AppManager: the advertising manager has no start operation; adverts do not start");
}

// Facts of the graphics device for "FirstInit"; the engine has one software-drawn device.
constexpr const char* kGraphicsTierName = "Tier3";
constexpr int kGraphicsShaderLevel = 50;
constexpr const char* kGraphicsDeviceName = "Quorvin software renderer";

}  // namespace

// State.

AppManager* AppManager::Instance() { return InstanceRef().Get(); }

bool AppManager::Ready() {
    AppManager* app = Instance();
    return app && app->ready_;
}

// Turns true later than Ready: during LateInit, Ready already holds while this is still false.
bool AppManager::LateReady() {
    AppManager* app = Instance();
    return app && app->lateReady_;
}

// Lets Start, Update and the pause and quit handlers ignore an object that OnCreate marked as a
// duplicate or that is not the registered instance.
bool AppManager::IsLive() const { return !duplicate_ && InstanceRef().Get() == this; }

const std::string& AppManager::CurrentScreen() { return CurrentScreenSlot(); }

bool AppManager::UnloadGameScenes() { return FirebaseHelper::GetBool(kUnloadGameScenesKey, false); }

bool AppManager::DebugLoadDelay() { return eng::Preferences::GetInt(kDebugLoadDelayKey, 0) > 0; }

void AppManager::SetDebugLoadDelay(bool value) { eng::Preferences::SetInt(kDebugLoadDelayKey, value ? 1 : 0); }

std::string AppManager::GetCurrentVersion() { return eng::Application::Version(); }

// Compares the first version ever stored, or the current one if none is stored yet. A first
// version of 1.4 against 1.5 gives true; equal versions, or text that does not parse on either
// side, give false.
bool AppManager::IsFirstVersionBefore(std::string_view version) {
    auto first = AppVersion::Parse(eng::Preferences::GetString(kFirstAppVersionKey, GetCurrentVersion()));
    auto other = AppVersion::Parse(version);
    return first && other && *first < *other;
}

// Creation and start.

void AppManager::OnCreate() {
    eng::Quality::SetVSyncCount(0);
    eng::Application::SetTargetFrameRate(60);
    eng::Quality::SetShadows(eng::ShadowQuality::Disable);
    CrashlyticsLog(std::string(kCrashTag) + "OnCreate start");

    AppManager* live = InstanceRef().Get();
    // A second manager leaves before it subscribes to anything or touches the shared instance, so
    // the first one keeps working undisturbed.
    if (live && live != this) {
        duplicate_ = true;
        eng::Destroy(Owner());
        eng::Log::Error("Duplicate AppBasics Objects");
        return;
    }

    // The handlers below can be called after this object is gone, so they look it up through the
    // reference on each call instead of keeping a raw pointer.
    eng::Ref<AppManager> self = this;
    FirebaseHelper::RemoteConfigUpdateAction().Add([self] {
        if (AppManager* app = self.Get()) app->OnRemoteConfigUpdate();
    });
    InstanceRef() = this;

    // The panel and its parts are optional here; BusyPanelShow and BusyPanelHide test for them
    // again. It starts inactive, while the loader starts active.
    if (eng::SceneObject* panel = GameUtils::DeepChild(Owner(), "BusyPanel")) {
        BusyPanel = panel;
        BusyPanelImage = panel->GetComponent<eng::Image>();
        BusyPanelCA = panel->GetComponent<eng::CanvasGroup>();
        panel->SetActive(false);
    }
    if (eng::SceneObject* loader = GameUtils::DeepChild(Owner(), "LoaderAnim")) {
        LoaderAnim = loader;
        loader->SetActive(true);
    }
    BaseCam = GameUtils::DeepChild<eng::Camera>(Owner(), "BaseCam");
    ModalPanel::OnEnableAction().Add([self](const std::string& name) {
        if (AppManager* app = self.Get()) app->PopupOpened(name);
    });
    ModalPanel::OnDisableAction().Add([self](const std::string& name) {
        if (AppManager* app = self.Get()) app->PopupClosed(name);
    });

    ReadFirstRunTime();
    CrashlyticsLog(std::string(kCrashTag) + "OnCreate end");
}

// A missing key marks the first run and is written at once. The value is then read back through
// the same parser as on later runs, so both cases take one path.
void AppManager::ReadFirstRunTime() {
    const eng::DateTime now = eng::DateTime::UtcNow();
    if (!eng::Preferences::HasKey(kFirstRunTimeKey)) {
        isFirstRun_ = true;
        GameUtils::SetPrefsDate(kFirstRunTimeKey, now);
    }
    try {
        firstRunTime_ = GameUtils::StrToDate(eng::Preferences::GetString(kFirstRunTimeKey, ""));
    } catch (const std::exception&) {
        // Unreadable text is replaced by the present moment in memory only; the stored text stays
        // and isFirstRun_ keeps its value.
        eng::Log::Error("Invalid firstRunTime");
        firstRunTime_ = now;
    }
}

void AppManager::Start() {
    if (!IsLive()) return;
    FirebaseHelper::Instance().Initialize({}, [] {});
    // Called with false here and again with true in InitSequence, once the wait for remote
    // configuration is over.
    TrackingManager::UpdateTrackingConfig(false);
    CrashlyticsLog(std::string(kCrashTag) + "Start start");
    Quorvin::SDK::Utilities::CanvasUtils::SetCanvas("FrontCanvas");
    if (TrackingManager* tracker = TrackingManager::Instance())
        tracker->Init(GateManager::ReadyForAnalytics(), {"CreateDone10"});
    else
        eng::Log::Error("AppManager: no TrackingManager in the application scene");
    // Has to come before InitSequence, whose SendAppUpdate compares against the previous version
    // saved here.
    UpdateVersionKeys();
    // A callback given to Init takes precedence; without one the launch flow follows the start.
    if (!InitCallbackSlot()) InitCallbackSlot() = FlowManager::LaunchFlow;
    StartTask(InitSequence());
    CrashlyticsLog(std::string(kCrashTag) + "Start end");
}

// The old value must be read before it is overwritten. With 1.4 stored and 1.5 running, the
// previous version becomes 1.4 and the key 1.5. With nothing stored, the previous version equals
// the current one, so no update is reported.
void AppManager::UpdateVersionKeys() {
    const std::string current = GetCurrentVersion();
    prevVersionText_ = eng::Preferences::GetString(kCurAppVersionKey, current);
    prevVersion_ = AppVersion::Parse(prevVersionText_);
    eng::Preferences::SetString(kCurAppVersionKey, current);
    eng::Preferences::Save();
    // Written once and then kept, so it goes on naming the version of the first start while the
    // current key moves on.
    if (!eng::Preferences::HasKey(kFirstAppVersionKey)) {
        eng::Preferences::SetString(kFirstAppVersionKey, current);
        eng::Preferences::Save();
    }
}

// Runs as a task across many frames. The managers start strictly in list order, each one ready
// before the next begins, so a manager may depend on those listed before it.
eng::Task AppManager::InitSequence() {
    const double start = eng::Time::UnscaledTime();

    // Adverts are started only for a user who has approved, and only after the renewed consent
    // check has finished.
    if (GateManager::IsApprovedByUser()) {
        if (GateManager* gate = GateManager::Instance())
            co_await gate->WaitForGDPRReconsent();
        else
            eng::Log::Warning("AppManager: no gate in the scene; the consent re-check is skipped");
        InitAds();
    }

    // An index is used because the body suspends: a list changed in the meantime would invalidate
    // iterators, while the size is read again on each pass. A broken entry is logged and skipped
    // so that the rest still start.
    for (size_t i = 0; i < managersByOrder.size(); ++i) {
        const eng::Ref<eng::SceneObject> entry = managersByOrder[i];
        eng::SceneObject* object = entry.Get();
        if (!object) {
            eng::Log::Error(eng::Format("AppManager: manager {0} of the list is missing", i));
            continue;
        }
        eng::Log::Info("Initializing Manager: " + object->Name());
        ManagerBase* manager = object->GetComponent<ManagerBase>();
        if (!manager) {
            eng::Log::Error("AppManager: " + object->Name() + " carries no manager");
            continue;
        }
        // Taken before the wait, since the manager may no longer exist when its name is needed for
        // the error message.
        const std::string typeName = Quorvin::SDK::Utilities::TypeName::OfObject(*manager);
        manager->Init();
        const double initTime = eng::Time::RealtimeSinceStartup();
        // There is no time limit here; a manager that never turns ready holds up the whole start.
        while (!manager->IsReady()) {
            co_await eng::NextFrame();
            // The object may be destroyed while the task sleeps, so both pointers are looked up
            // again after each frame instead of being reused.
            object = entry.Get();
            manager = object ? object->GetComponent<ManagerBase>() : nullptr;
            if (!manager) break;
        }
        if (!manager) {
            eng::Log::Error("AppManager: manager " + typeName + " was destroyed before it was ready");
            continue;
        }
        const std::string message =
            eng::Format("Manager {0} loaded in {1:F4} secs.", typeName, eng::Time::RealtimeSinceStartup() - initTime);
        eng::Log::Info(message);
        CrashlyticsLog(kCrashTag + message);
    }

    co_await eng::NextFrame();

    // The limit counts from the beginning of the sequence, so the consent check and the managers
    // use it up too. If they already took longer, the first test below gives up without waiting.
    const double limit = isFirstRun_ ? kFirstRunInitLimitSeconds : kInitLimitSeconds;
    while (!(FirebaseHelper::IsInitialized() && FirebaseHelper::IsRemoteConfigReady())) {
        if (eng::Time::UnscaledTime() - start > limit) {
            // Both states are sampled so that the warning and the event show which of the two was
            // still missing. The start then goes on without it.
            const bool firebase = FirebaseHelper::IsInitialized();
            const bool remote = FirebaseHelper::IsRemoteConfigReady();
            eng::Log::Warning(eng::Format(
                "AppManager: timed out waiting for analytics and remote configuration: firebase={0}, "
                "firebaseremoteconfig={1}",
                firebase, remote));
            AnalyticsEvent("InitTimeout", {{"firebase", firebase}, {"firebaseremoteconfig", remote}}, false);
            break;
        }
        co_await eng::WaitFrames(2);
    }

    TrackingManager::UpdateTrackingConfig(true);
    // A first run has no retention to measure, so it sends the device facts instead.
    if (isFirstRun_)
        SendFirstInit();
    else
        CheckRetention();
    SendAppUpdate();
    AnalyticsEvent("AppInit",
                   {{"version", GetCurrentVersion()},
                    {"startupTime", static_cast<float>(eng::Time::RealtimeSinceStartup())}},
                   true);
    // Set before LateInit, so that code run from there already sees Ready() as true.
    ready_ = true;
    LateInit();

    // The slot is emptied before the call, so the callback runs once and anything stored during it
    // is not wiped afterwards. The explicit null is needed because a moved-from std::function has
    // an unspecified value.
    Callback callback = std::move(InitCallbackSlot());
    InitCallbackSlot() = nullptr;
    if (callback) callback();
}

// Second pass over the same list, once every listed manager has had its Init. Entries without a
// late part are passed over silently, and nothing here waits between managers.
void AppManager::LateInit() {
    int count = 0;
    for (const auto& entry : managersByOrder) {
        eng::SceneObject* object = entry.Get();
        ManagerWithLateInit* manager = object ? object->GetComponent<ManagerWithLateInit>() : nullptr;
        if (!manager) continue;
        manager->LateInit();
        ++count;
    }
    VibrationManager::Init();
    eng::Log::Info(eng::Format("LateInit ran for {0} managers.", count));
    lateReady_ = true;
    ReportDamagedProgress();
}

// Tells the player about damage that the preference store found. Only the file name of the kept
// copy is shown, not its full path, and the wording depends on whether any entries were salvaged.
void AppManager::ReportDamagedProgress() {
    const std::optional<eng::StoreDamage> damage = eng::Preferences::Store().LastDamage();
    if (!damage) return;
    const std::string copy = std::filesystem::path(damage->copy).filename().string();
    InAppMessage::Show(damage->salvaged > 0
                           ? "Part of your saved progress could not be read; the rest is restored. The damaged file is "
                             "kept in the data folder as " + copy + "."
                           : "Your saved progress could not be read. The damaged file is kept in the data folder as " +
                                 copy + ".");
}

void AppManager::SendFirstInit() {
    AnalyticsEvent("FirstInit",
                   {{"activeTier", std::string(kGraphicsTierName)},
                    {"shaderLevel", kGraphicsShaderLevel},
                    {"devModel", eng::Services::Device().Model()},
                    {"graphicsDevName", std::string(kGraphicsDeviceName)},
                    {"appVersion", GetCurrentVersion()}},
                   false);
}

void AppManager::SendAppUpdate() {
    const std::string current = GetCurrentVersion();
    auto now = AppVersion::Parse(current);
    // Reports upgrades only: going from 1.4 to 1.5 sends the event, while the same version, a
    // lower one or text that does not parse sends nothing.
    if (!now || !prevVersion_ || !(*now > *prevVersion_)) return;
    AnalyticsEvent("AppUpdate",
                   {{"first", eng::Preferences::GetString(kFirstAppVersionKey, "")},
                    {"from", prevVersionText_},
                    {"to", current}},
                   false);
}

// Sends each retention day that was passed since the last report. With a listed day 7, a user on
// day 8 who was last reported on day 3 gets UserRetentionD7; afterwards the stored date is day 8,
// so the next start does not repeat it.
void AppManager::CheckRetention() {
    const eng::DateTime now = eng::DateTime::UtcNow();
    // Without a readable stored date the first-run time stands in, which makes the last reported
    // day 0.
    eng::DateTime last = firstRunTime_;
    try {
        last = GameUtils::GetPrefsDate(kLastRetentionEventKey, firstRunTime_);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("AppManager: unreadable lastRetentionEvent, the first-run time is used: ") +
                        e.what());
    }
    const int total = (now - firstRunTime_).Days();
    const int lastDays = (last - firstRunTime_).Days();
    // The last reported day is fixed before the loop, so a user who was away past several listed
    // days gets an event for each of them in one start.
    for (int d : RetentionEventDays()) {
        if (total >= d && lastDays < d) {
            AnalyticsEvent("UserRetentionD" + std::to_string(d), {}, false);
            GameUtils::SetPrefsDate(kLastRetentionEventKey, now);
        }
    }
}

// Per frame, pause, resume, quit.

void AppManager::Update() {
    if (IsLive()) UserEngagement::Update();
}

void AppManager::OnApplicationPause(bool paused) {
    if (!IsLive()) return;
    if (paused)
        HandlePause();
    else
        HandleResume();
}

void AppManager::HandlePause() {
    CrashlyticsLog(std::string(kCrashTag) + "OnApplicationPause start ~ pause");
    // Listeners go first, so that preferences they write are included in the Save at the end of
    // this method.
    OnPause.Invoke();
    GameUtils::SetPrefsDate(kLastSessionTimeKey, eng::DateTime::UtcNow());
    // Kept for HandleResume, which subtracts it to find how long the pause lasted.
    pauseTime_ = eng::Time::RealtimeSinceStartup();
    const int tier = UserData::CurrentTier();
    MergeData* mergeData = MergeData::Instance();
    NotificationsManager* notifications = NotificationsManager::Instance();
    AnalyticsEvent("Pause",
                   {{"value", UserEngagement::GetEngagementInterval()},
                    {"NotificationsEnabled", notifications && notifications->NotificationsEnabled()},
                    {"screen", CurrentScreen()},
                    {"timer", RoundedText(pauseTime_)},
                    {"Level", UserData::GetCurrentLevelString()},
                    {"Tier", tier},
                    {"TierName", mergeData ? mergeData->GetSeriesTitle(tier) : std::string()},
                    {"Coins", UserData::Coins().ToString(0)}},
                   false);
    eng::Preferences::Save();
    CrashlyticsLog(std::string(kCrashTag) + "OnApplicationPause end ~ pause");
}

// Reports the return and how long the application was away. A pause at 100 seconds and a resume at
// 130.5 give timer "130" and timePaused "30", because halves round to the even number.
void AppManager::HandleResume() {
    CrashlyticsLog(std::string(kCrashTag) + "OnApplicationPause start ~ resume");
    FirebaseHelper::StartRemoteConfigFetch();
    const double now = eng::Time::RealtimeSinceStartup();
    AnalyticsEvent("Resume",
                   {{"FromAd", inPauseForAd},
                    {"screen", CurrentScreen()},
                    {"timer", RoundedText(now)},
                    {"timePaused", RoundedText(now - pauseTime_)}},
                   false);
    OnResume.Invoke();
    eng::Preferences::Save();
    CrashlyticsLog(std::string(kCrashTag) + "OnApplicationPause end ~ resume");
}

void AppManager::OnApplicationQuit() {
    if (!IsLive()) return;
    // Quitting notifies the same listeners as a pause, so their saving work also happens here, but
    // no Pause event is sent.
    OnPause.Invoke();
    eng::Preferences::Save();
}

// Bootstrap and scenes.

void AppManager::Init(Callback callback) {
    // The test is for existence, not readiness: once the instance is registered the callback runs
    // at once, even if InitSequence is still working. Callers that need the managers must check
    // Ready() themselves.
    if (Instance()) {
        if (callback) callback();
        return;
    }
    Callback& stored = InitCallbackSlot();
    // A second call during the load must not start another one. Its callback is chained behind the
    // stored one, so both run in the order of the calls.
    if (IsScenePending(SCENE_BASIC)) {
        if (!stored) {
            stored = std::move(callback);
        } else if (callback) {
            stored = [first = std::move(stored), second = std::move(callback)] {
                first();
                second();
            };
        }
        return;
    }
    stored = std::move(callback);
    // The callback stays in the slot instead of going along with the load, because it has to wait
    // for the end of InitSequence and not merely for the loaded scene.
    AddScene(SCENE_BASIC, nullptr);
}

void AppManager::AddScene(const std::string& sceneName, Callback callback) {
    SceneLoadState& state = SceneLoads();
    // Overlapping loads are only logged; the new request still goes ahead.
    if (!state.pending.empty())
        eng::Log::Error(eng::Format("Loading scene {0} while pending {1}", sceneName, state.pending.front().scene));
    // Asking for a scene that is already pending adds the callback to that entry, so one load
    // serves every request for it.
    for (auto& load : state.pending) {
        if (load.scene != sceneName) continue;
        if (callback) load.callbacks.push_back(std::move(callback));
        return;
    }
    PendingLoad load{sceneName, {}};
    if (callback) load.callbacks.push_back(std::move(callback));
    // The entry and the subscription are in place before the load is requested, so a loaded event
    // finds them however early it comes.
    state.pending.push_back(std::move(load));

    const eng::Engine* engine = eng::Engine::TryCurrent();
    // A subscription made on an earlier engine would not hear this one's events, so a changed
    // engine forces a new one.
    if (!state.subscription.IsActive() || state.engine != engine) {
        state.subscription = eng::SceneManager::SceneLoaded().Subscribe(
            [](eng::Scene* scene, eng::SceneLoadMode) { OnSceneLoaded(scene); });
        state.engine = engine;
    }
    if (!eng::SceneManager::LoadSceneAsync(sceneName, eng::SceneLoadMode::Additive)) {
        // A leftover entry would make later requests for this scene queue behind a load that never
        // happens.
        std::erase_if(state.pending, [&](const PendingLoad& p) { return p.scene == sceneName; });
        eng::Log::Error("AppManager: scene " + sceneName + " cannot be loaded; its callbacks are dropped");
    }
}

// Finishes the pending entry whose name matches; scenes loaded by other means are ignored.
void AppManager::OnSceneLoaded(eng::Scene* scene) {
    if (!scene) return;
    SceneLoadState& state = SceneLoads();
    std::vector<Callback> callbacks;
    bool found = false;
    for (auto it = state.pending.begin(); it != state.pending.end(); ++it) {
        if (it->scene != scene->Name()) continue;
        // The callbacks are moved out and the entry erased before they run, because a callback may
        // itself call AddScene and change the list.
        callbacks = std::move(it->callbacks);
        state.pending.erase(it);
        found = true;
        break;
    }
    if (!found) return;
    // Dropped before the callbacks run; an AddScene made by one of them subscribes afresh.
    if (state.pending.empty()) state.subscription.Reset();
    for (auto& callback : callbacks) eng::Engine::Guard("AppManager scene-loaded callback", nullptr, callback);
}

void AppManager::UnloadScene(const std::string& sceneName) {
    if (!eng::SceneManager::UnloadSceneAsync(sceneName)) eng::Log::Warning("AppManager: scene " + sceneName + " is not loaded");
}

std::vector<std::string> AppManager::PendingScenes() {
    std::vector<std::string> names;
    for (const auto& load : SceneLoads().pending) names.push_back(load.scene);
    return names;
}

void AppManager::Cleanup() {}

// Busy panel, loader, splash, adverts.

void AppManager::BusyPanelShow(bool isVisible) {
    // The panel becomes active in both cases: with isVisible false it is present but fully
    // transparent. Only BusyPanelHide deactivates it.
    AppManager* app = Instance();
    eng::SceneObject* panel = app ? app->BusyPanel.Get() : nullptr;
    if (!panel) {
        eng::Log::Error("AppManager: there is no busy panel");
        return;
    }
    if (eng::Image* image = app->BusyPanelImage.Get())
        image->SetColor(isVisible ? BusyVisibleColor : eng::Color(0.0f, 0.0f, 0.0f, 0.0f));
    if (eng::CanvasGroup* group = app->BusyPanelCA.Get()) group->SetAlpha(isVisible ? 1.0f : 0.0f);
    panel->SetActive(true);
}

void AppManager::BusyPanelHide() {
    AppManager* app = Instance();
    eng::SceneObject* panel = app ? app->BusyPanel.Get() : nullptr;
    if (!panel) {
        eng::Log::Error("AppManager: there is no busy panel");
        return;
    }
    panel->SetActive(false);
}

eng::Button* AppManager::GetBusyPanelButton() const {
    eng::SceneObject* panel = BusyPanel.Get();
    return panel ? panel->GetComponent<eng::Button>() : nullptr;
}

void AppManager::SplashOut() {
    if (eng::SceneObject* splash = GameUtils::DeepChild(Owner(), "SplashCam"))
        splash->SetActive(false);
    else
        eng::Log::Warning("AppManager: there is no SplashCam");
}

// The loader is destroyed, not just hidden like the splash, so it cannot be brought back; calling
// this again is harmless.
void AppManager::LoaderOut() {
    if (eng::SceneObject* loader = LoaderAnim.Get()) eng::Destroy(loader);
    LoaderAnim.Reset();
}

void AppManager::InitAds() {
    eng::Log::Info(">>>> InitAds");
    eng::Log::Info(eng::Format("Initializing ads, is mature: {0}", true));
    Quorvin::SDK::Utilities::CanvasUtils::SetCanvas("CrossProCanvas");
    StartAdvertising(AdManager::Instance());
}

void AppManager::PopupOpened(const std::string&) {
    // Popups opened or closed during the start leave the banner alone; it is decided only once the
    // start sequence is done.
    if (Ready()) BannerDecision::UpdateBanner();
}

void AppManager::PopupClosed(const std::string&) {
    if (Ready()) BannerDecision::UpdateBanner();
}

// Crash reports.

void AppManager::CrashlyticsLog(std::string_view msg) {
    // Startup and pause call this at many points, so a failing crash service is only noted in the
    // log and never interrupts them.
    try {
        eng::Services::CrashReports().Log(msg);
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("Crashlytics exception: ") + e.what());
    } catch (...) {
        eng::Log::Info("Crashlytics exception: unknown error");
    }
}

// Both pointers may be null. Message "Load failed" with error "no file" and object "Shop" is
// logged as "Load failed ---> no file [Shop]". The line is logged before the crash service is
// called, so it survives a failure there.
void AppManager::LogException(std::string_view message, const std::exception* e, const eng::Object* context) {
    try {
        const std::string inner = e ? e->what() : "";
        std::string line(message);
        if (e) line += " ---> " + inner;
        if (context) line += " [" + context->Name() + "]";
        eng::Log::Error(line);
        eng::Services::CrashReports().RecordException(message, inner);
    } catch (const std::exception& failure) {
        eng::Log::Error(std::string("Caught Exception in AppManager.LogException: ") + failure.what());
    } catch (...) {
        eng::Log::Error("Caught Exception in AppManager.LogException: unknown error");
    }
}

// Analytics screen.

void AppManager::SetAnalyticsScreen(const std::string& screenName, const std::string& screenClass) {
    // Stored even while analytics is not running, because the Pause and Resume events report this
    // screen later.
    CurrentScreenSlot() = screenName;
    std::string className = screenClass;
    if (FirebaseHelper::IsInitialized()) {
        // The class falls back to the screen name only when the event is sent; otherwise the log
        // line below shows it empty.
        if (className.empty()) className = screenName;
        try {
            AnalyticsEvent(eng::AnalyticsService::kEventScreenView,
                           {{eng::AnalyticsService::kParameterScreenName, screenName},
                            {eng::AnalyticsService::kParameterScreenClass, className}},
                           false);
        } catch (const std::exception& e) {
            eng::Log::Warning("SetAnalyticsScreen failed for " + screenName + " / " + className + ": " + e.what());
        }
    }
    eng::Log::Info("SetAnalyticsScreen: " + screenName + " / " + className);
}

// Developer time shift.

void AppManager::PromoteUserTime(int hours) {
    // Makes the user look older by moving the stored dates back. With 48 hours, the first run lies
    // two days earlier, so CheckRetention counts two more days in total. The last retention date
    // moves by the same amount, so its distance from the first run stays the same and the newly
    // passed days can be reported.
    const eng::DateTime now = eng::DateTime::UtcNow();
    eng::DateTime first = now;
    try {
        first = GameUtils::StrToDate(eng::Preferences::GetString(kFirstRunTimeKey, ""));
    } catch (const std::exception&) {
        first = now;
    }
    first = first.AddHours(-hours);
    GameUtils::SetPrefsDate(kFirstRunTimeKey, first);
    eng::Preferences::Save();

    // With no stored or readable retention date, the present moment is shifted and stored instead.
    eng::DateTime last = now;
    try {
        last = GameUtils::GetPrefsDate(kLastRetentionEventKey, now);
    } catch (const std::exception&) {
        last = now;
    }
    GameUtils::SetPrefsDate(kLastRetentionEventKey, last.AddHours(-hours));
    UserData::PromoteUserTime(hours);
    // The running manager keeps its own copy of the first-run time, which would otherwise stay old
    // until the next start.
    if (AppManager* app = Instance()) app->firstRunTime_ = first;
}

// Tests.


