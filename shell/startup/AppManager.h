#pragma once
// The application root, on the root object of the application scene "QS_AppBasics". It owns
// what happens once per process: the first-run record, the version keys, the ordered start-up
// of the managers, scene loading, the busy panel and the loader, the pause, resume and quit
// hooks, the crash-report channels, and the analytics funnel with the A/B test groups.
//
// Start-up: creation (OnCreate) -> start (Start) -> the initialisation sequence, a frame-stepped
// task: consent re-check and adverts (only when the gate was passed in an earlier launch), each
// manager of managersByOrder in order (Init, then IsReady at once and once a frame), one frame,
// the wait for analytics and remote configuration (at most 10 s on the first launch, 6 s
// otherwise, counted on the unscaled clock from the start of the sequence; "InitTimeout" on
// expiry), "FirstInit" or the retention events, "AppUpdate" when the version rose, "AppInit",
// Ready() turns true, LateInit of every ManagerWithLateInit, then the end-of-start-up callback.
// A second root destroys itself at creation ("Duplicate AppBasics Objects") and takes no part.
// Main thread only.
#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/startup/AppShare.h"
#include "shell/startup/AppVersion.h"
#include "shell/startup/SpecialEventData.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"
#include "platform/math/Color.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"

namespace eng {
class Button;
class Camera;
class CanvasGroup;
class Image;
class Scene;
}  // namespace eng

class AppManager : public eng::GameBehaviour {
public:
    using AnalyticsParams = Quorvin::SDK::Analytics::AnalyticsParams;
    using Callback = std::function<void()>;

    /// The application scene.
    static constexpr const char* SCENE_BASIC = "QS_AppBasics";

    /// Preference keys.
    static constexpr const char* kFirstRunTimeKey = "FirstRunTime";
    static constexpr const char* kCurAppVersionKey = "CurAppVersion";
    static constexpr const char* kFirstAppVersionKey = "FirstAppVersion";
    static constexpr const char* kLastSessionTimeKey = "lastSessionTime";
    static constexpr const char* kDebugLoadDelayKey = "DebugLoadDelay";
    static constexpr const char* kLastRetentionEventKey = "lastRetentionEvent";
    static constexpr const char* kFirebaseFirstConfigKey = "FirebaseFirstConfig";
    /// Prefix of the per-event counters ("ACTR-AppInit").
    static constexpr const char* kEventCountPrefix = "ACTR-";
    /// Tag of the root's crash-report breadcrumbs (tag, colon, two blanks).
    static constexpr const char* kCrashTag = "[VRN/AppManager]:  ";
    /// Remote switch: unload the mini-game scenes when they close.
    static constexpr const char* kUnloadGameScenesKey = "UnloadGameScenes";

    /// Longest wait for analytics and remote configuration, first launch and later launches.
    static constexpr double kFirstRunInitLimitSeconds = 10.0;
    static constexpr double kInitLimitSeconds = 6.0;
    /// A/B test group slots (1..6), each with two custom-event slots (1, 2).
    static constexpr int kTestGroupSlots = 6;
    static constexpr int kTestCustomSlots = 2;
    /// An event with more parameters than this is sent with a warning.
    static constexpr size_t kMaxEventParameters = 10;

    /// The tint of the visible busy panel.
    static const eng::Color BusyVisibleColor;

    // Scene-set fields.
    /// The managers to initialise, in order; each object carries one ManagerBase component.
    std::vector<eng::Ref<eng::SceneObject>> managersByOrder;
    /// Raised when the application pauses and when it quits.
    eng::Event<> OnPause;
    /// Raised when the application resumes.
    eng::Event<> OnResume;
    /// Reported as "FromAd" on resume.
    bool inPauseForAd = false;

    // Lifecycle.
    /// Creation: quality settings, singleton, busy panel, loader, first-run record.
    void OnCreate() override;
    /// Start: remote configuration, tracking, front canvas, version keys, the sequence.
    void Start() override;
    /// Advances the engagement timer.
    void Update() override;
    /// Pause (true) or resume (false) handling with their events and saves.
    void OnApplicationPause(bool paused) override;
    /// Raises OnPause and saves the store; no event.
    void OnApplicationQuit() override;

    // State.
    /// The root, or none.
    static AppManager* Instance();
    /// A root exists and its start-up sequence has finished.
    static bool Ready();
    /// A root exists and its late initialisation has finished.
    static bool LateReady();
    /// This launch created the first-run record.
    bool IsFirstRun() const { return isFirstRun_; }
    /// The UTC time of the first launch (now, when the stored one is unreadable).
    const eng::DateTime& FirstRunTime() const { return firstRunTime_; }
    /// The version stored before this launch; none when the stored text does not parse.
    const std::optional<AppVersion>& PrevVersion() const { return prevVersion_; }
    /// Real seconds since process start at the last pause.
    double PauseTime() const { return pauseTime_; }
    /// The current analytics screen ("" until one is named).
    static const std::string& CurrentScreen();
    /// Remote "UnloadGameScenes", default false.
    static bool UnloadGameScenes();
    /// Preference "DebugLoadDelay" is above 0.
    static bool DebugLoadDelay();
    /// Stores 1 or 0.
    static void SetDebugLoadDelay(bool value);
    /// The application's version text.
    static std::string GetCurrentVersion();
    /// Stored "FirstAppVersion" (default: current) is lower than version; false when a text
    /// does not parse.
    static bool IsFirstVersionBefore(std::string_view version);

    // Bootstrap and scenes.
    /// With a root (ready or not) the callback runs at once. Otherwise it is stored as the
    /// end-of-start-up callback and "QS_AppBasics" is loaded; a second call before that root
    /// exists adds its callback after the first instead of loading the scene again.
    static void Init(Callback callback);
    /// Loads a scene additively; the callback runs once a scene of that name has loaded.
    /// Callbacks are kept per scene name; a scene already being loaded is not requested again.
    /// Logs the error "Loading scene X while pending Y" when another load is pending.
    static void AddScene(const std::string& sceneName, Callback callback);
    /// Starts an asynchronous unload of the scene.
    static void UnloadScene(const std::string& sceneName);
    /// Names of the scenes AddScene is waiting for, in request order.
    static std::vector<std::string> PendingScenes();
    /// Releases what nothing references any more (the engine holds no such assets).
    void Cleanup();

    // Busy panel, loader, splash.
    /// Activates the busy panel, tinted and opaque when visible, fully transparent otherwise;
    /// either way it swallows every touch until BusyPanelHide.
    static void BusyPanelShow(bool isVisible);
    /// Deactivates the busy panel.
    static void BusyPanelHide();
    /// The busy panel's button, or none.
    eng::Button* GetBusyPanelButton() const;
    /// Deactivates the splash camera "SplashCam".
    void SplashOut();
    /// Destroys the loading animation once; later calls do nothing.
    void LoaderOut();
    /// Starts adverts: the cross-promotion canvas becomes the canvas root, then the advertising
    /// manager starts (may run twice in one launch).
    void InitAds();
    /// Modal-panel hooks (the panel's name is ignored): once Ready, the banner decision is made
    /// again; before, nothing happens.
    void PopupOpened(const std::string& panelName);
    void PopupClosed(const std::string& panelName);

    // Crash reports. Neither ever throws.
    /// A breadcrumb for the next crash report; a failing service gives one log line.
    static void CrashlyticsLog(std::string_view msg);
    /// A non-fatal error report (with e as the inner error when given) and a console line.
    static void LogException(std::string_view message, const std::exception* e = nullptr,
                             const eng::Object* context = nullptr);

    /// Developer time shift: moves "FirstRunTime", "lastRetentionEvent" and the player's dates
    /// back by hours; the root's first-run time follows.
    static void PromoteUserTime(int hours);

    // Analytics funnel.
    /// Validates, counts ("ACTR-" + name), sends milestone and special events first, adds
    /// "EventTotal", "Days" (once ready) and the test-group parameters to a copy of eventData,
    /// then delivers to the analytics SDK (when initialised) and to the tracker. False only for
    /// an empty name. A null value raises FormatException "null analytics value for key 'k'"
    /// before anything is counted. The caller's dictionary is never changed. valueToSum has no
    /// effect.
    static bool AnalyticsEvent(std::string_view name, const AnalyticsParams& eventData = {},
                               bool sendCountEvent = false, std::optional<float> valueToSum = {});
    /// "ACTR-" + name.
    static std::string GetEventCountKey(std::string_view name);
    /// How many times name passed the funnel (0 when never).
    static int GetEventCount(std::string_view name);
    static void SetEventCount(std::string_view name, int count);
    /// Sends the special events of (name, ctr) that apply on that day.
    static void CheckSpecialEvent(std::string_view name, const AnalyticsParams& eventData, int ctr, int days);
    /// "k: v, k2: v2" with a missing value as "null".
    static std::string AnalyticsDictToStr(const AnalyticsParams& eventData);
    /// (g, "TEST_g_GROUP") for g = 1..6.
    static std::vector<std::pair<int, std::string>> TestGroupKeys();
    /// (c, "TEST_g_CUSTOM_c") for c = 1, 2.
    static std::vector<std::pair<int, std::string>> TestGroupCustomKeys(int groupId);
    /// Remote "TestGroup{g}", else remote "TEST_{g}_GROUP"; "nothing" counts as empty.
    static std::string GetTestGroupName(int groupId);
    /// Keeps ASCII letters, digits and "_"; a head (before the first "_") over 16 characters
    /// becomes its first 14 and two digits of its hash; the tail loses its "_" and is cut to 8.
    static std::string NormalizeTestGroupName(std::string_view group);
    /// "FirebaseFirstConfig" is 1.
    static bool IsRemotedConfigLoadedOnceOrMore();
    /// After every remote-configuration fetch attempt: "FirebaseTestGroups", the first
    /// configuration of the installation, and the stop of test groups the remote changed.
    void OnRemoteConfigUpdate();
    /// Once per installation: "FirebaseFirstConfig"; on the first launch before Ready also the
    /// test-group assignment and "ABTestStart".
    void HandleFirstConfig();
    /// Names the current screen and, when analytics runs, sends the screen-view event.
    static void SetAnalyticsScreen(const std::string& screenName, const std::string& screenClass);

    // Analytics tables.
    static const std::vector<int>& RetentionEventDays();
    static const std::vector<SpecialEventData>& SpecialEvents();
    static const std::vector<std::string>& TestEvents();
    static const std::vector<int>& CountEventIndices();

    // Dormant helpers (no caller in the game).
    /// Keeps the share state: the image path (GetShareImagePath of imageFname), the analytics
    /// name, the message, the messenger message (the message when empty) and the extra
    /// analytics values; writes the breadcrumb "InitShare ~ " + analyticsEventName.
    void InitShare(const std::string& imageFname, const std::string& analyticsEventName, const std::string& message,
                   const std::string& fbMsgrMessage, const AnalyticsParams& moreAnalytics);
    /// Empty for an empty name, else the persistent data folder joined with the name.
    static std::string GetShareImagePath(const std::string& imageFname);
    /// The image path kept by InitShare.
    const std::string& GetShareImagePath() const { return share_.ImagePath(); }
    const std::string& ShareMessage() const { return share_.Message(); }
    const std::string& ShareFbMsgrMessage() const { return share_.FbMsgrMessage(); }
    const std::string& ShareAnalyticsName() const { return share_.AnalyticsName(); }
    const AnalyticsParams& MoreAnalytics() const { return share_.MoreAnalytics(); }
    /// Warns "Empty Sprite in: " + the object's path for every image of the loaded scenes
    /// (inactive ones included) that has no sprite.
    static void FindEmptyImages();
    /// Does nothing.
    void FindSelectedSprite() {}
    /// Does nothing (VersionManager keeps its own).
    void VersionUpgrade() {}


private:
    bool IsLive() const;
    eng::Task InitSequence();
    void LateInit();
    /// A toast when the saved progress was damaged at start-up: what could be restored and
    /// where the damaged file is kept.
    void ReportDamagedProgress();
    void UpdateVersionKeys();
    void ReadFirstRunTime();
    void HandlePause();
    void HandleResume();
    void SendFirstInit();
    void CheckRetention();
    void SendAppUpdate();
    void StopChangedTestGroups();
    static void AddTestGroupParams(std::string_view name, AnalyticsParams& data);
    static void OnSceneLoaded(eng::Scene* scene);

    bool duplicate_ = false;
    bool ready_ = false;
    bool lateReady_ = false;
    bool isFirstRun_ = false;
    eng::DateTime firstRunTime_;
    std::optional<AppVersion> prevVersion_;
    std::string prevVersionText_;
    // Events already reported for their number of parameters: one warning each per run.
    std::set<std::string, std::less<>> manyParamsReported_;
    double pauseTime_ = 0;
    eng::Ref<eng::SceneObject> BusyPanel;
    eng::Ref<eng::Image> BusyPanelImage;
    eng::Ref<eng::CanvasGroup> BusyPanelCA;
    eng::Ref<eng::Camera> BaseCam;
    eng::Ref<eng::SceneObject> LoaderAnim;
    AppShare share_;
};
