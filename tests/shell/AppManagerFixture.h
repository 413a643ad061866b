/*
 * Drives the application's start-up inside a test and turns what happened into lists that can be
 * compared. SetUp installs the service fakes and keeps the real builder of the application scene;
 * LoadRoot then puts Build in its place and goes through AppManager::Init, so the root is created
 * by its normal loading path. StartUp steps frames until the late stage is reached. After that
 * Trace reads the captured log, while SdkEvents and SdkParams read the analytics fake. TearDown
 * puts the real builder back, because the replacement holds a pointer to the fixture.
 */
#pragma once
// A fresh engine with the service fakes installed and a test application scene:
// the root object (host adapter, advertising manager, tracker, AppManager, optionally a gate),
// the children the root looks up, and managers that record when they are called.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/InstallFake.h"
#include "shell/startup/AdOffers.h"
#include "shell/startup/AppManager.h"
#include "progress/startup/ManagerBase.h"
#include "progress/startup/ManagerWithLateInit.h"
#include "shell/ui/ModalPanel.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/render/camera/Camera.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeAttribution.h"
#include "support/fakes/FakeConsent.h"
#include "support/fakes/FakeCrashReports.h"
#include "support/fakes/FakeDevice.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace shell_tests {

/// A manager that logs "[trace] Init <name>" and turns ready after a number of polls.
class TraceManager : public eng::GameBehaviour, public ManagerBase {
public:
    // How many IsReady calls answer false before the first true; 0 means ready at the first
    // question.
    int readyAfterPolls = 0;
    int polls = 0;
    // Both frame numbers stay -1 until the event happens, so a manager that was not reached can be
    // told from one that ran in frame 0.
    int initFrame = -1;
    int readyFrame = -1;
    bool readyAtInit = false;

    void Init() override {
        initFrame = eng::Time::FrameCount();
        readyAtInit = AppManager::Ready();
        eng::Log::Info("[trace] Init " + Owner()->Name());
    }
    bool IsReady() override {
        // The old count is compared before it goes up: with readyAfterPolls 3 the calls see 0, 1
        // and 2 and answer false, and the fourth sees 3 and answers true.
        if (polls++ < readyAfterPolls) return false;
        // Keeps the frame of the first true answer; later polls must not move it, since tests
        // subtract initFrame from it.
        if (readyFrame < 0) readyFrame = eng::Time::FrameCount();
        return true;
    }
};

/// A TraceManager with a late step that logs "[trace] LateInit <name>".
class TraceLateManager : public TraceManager, public ManagerWithLateInit {
public:
    bool readyAtLateInit = false;
    // A counter rather than a flag, so a second run of the late step shows up.
    int lateInits = 0;
    void LateInit() override {
        ++lateInits;
        readyAtLateInit = AppManager::Ready();
        eng::Log::Info("[trace] LateInit " + Owner()->Name());
    }
};

// An aggregate filled by position: {"Beta", true, 3} is a late manager named Beta that answers
// false three times. The name becomes the scene object's name, which the trace lines and Manager()
// use.
struct ManagerSpec {
    std::string name;
    bool late = false;
    int readyAfterPolls = 0;
};

class AppManagerFixture : public testing_support::EngineFixture {
protected:
    /// The pinned wall-clock time of the test, as a UTC value.
    static eng::DateTime Now() { return eng::DateTime(kStartTicks, eng::DateTimeKind::Utc); }

    void SetUp() override {
        EngineFixture::SetUp();
        remoteConfig = Install<eng::FakeRemoteConfig>(&eng::Services::InstallRemoteConfig);
        analytics = Install<eng::FakeAnalytics>(&eng::Services::InstallAnalytics);
        attribution = Install<eng::FakeAttribution>(&eng::Services::InstallAttribution);
        crash = Install<eng::FakeCrashReports>(&eng::Services::InstallCrashReports);
        device = Install<eng::FakeDevice>(&eng::Services::InstallDevice);
        consent = Install<eng::FakeConsent>(&eng::Services::InstallConsent);
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        // Must be read before LoadRoot registers its own builder under the same scene name, or
        // TearDown would have nothing to restore.
        appScene = eng::SceneManager::BuilderOf(AppManager::SCENE_BASIC);
    }

    // Runs the same way for tests that did not call LoadRoot; registering the real builder again
    // changes nothing for them. The static state is reset because it outlives a single test in the
    // process.
    void TearDown() override {
        eng::SceneManager::RegisterScene(AppManager::SCENE_BASIC, appScene);
        Quorvin::SDK::Components::Common::GateManager::ResetStatics();
        ModalPanel::ResetStatics();
        AdOffers::ResetStatics();
        EngineFixture::TearDown();
    }

    /// Loads the test scene through the bootstrap (under the application scene's name), so the
    /// end-of-start-up callback is the traced one, and steps one frame (creation and start).
    AppManager* LoadRoot(std::vector<ManagerSpec> managers = {{"Alpha"}, {"Beta", true}}, bool withGate = false,
                         float dt = 1.0f / 60.0f) {
        // The manager list is captured by value because the builder is stored and can run after
        // the caller's list is gone.
        eng::SceneManager::RegisterScene(AppManager::SCENE_BASIC,
                                         [this, managers, withGate](eng::Scene&) { Build(managers, withGate); });
        // Comes after the registration, since Init requests the scene by name and would otherwise
        // build the real one.
        AppManager::Init([] { eng::Log::Info("[trace] callback"); });
        Step(1, dt);
        return AppManager::Instance();
    }

    /// Steps until the root is ready and one frame more (the callback has run by then).
    bool StartUp(int maxFrames = 900) {
        // Waits for LateReady and not Ready, which already turns true before the late steps run.
        // On running out of frames it returns false without failing the test, so callers wrap it
        // in ASSERT_TRUE.
        bool ok = StepUntil([] { return AppManager::LateReady(); }, maxFrames);
        return ok;
    }

    /// The captured log lines of the start-up protocol and the events sent, in order.
    static std::vector<std::string> Trace() {
        std::vector<std::string> out;
        for (const auto& entry : eng::Log::Captured()) {
            const std::string& m = entry.message;
            // rfind with position 0 can match only at the start, which makes it a prefix test that
            // does not scan the rest of the line.
            auto starts = [&m](const char* p) { return m.rfind(p, 0) == 0; };
            if (starts("Sent an Analytics Event: ")) {
                // 25 is the length of the prefix. The event name ends at " - "; without that
                // separator find returns npos and the whole rest is taken.
                std::string rest = m.substr(25);
                out.push_back("event " + rest.substr(0, rest.find(" - ")));
            } else if (starts("Manager ") && m.find(" loaded in ") != std::string::npos) {
                // Keeps the manager's type name and drops the time, so expected traces do not
                // depend on durations. "Manager TraceManager loaded in 0.0000 secs." has " loaded
                // in " at 20, and 20 - 8 = 12 characters give "TraceManager".
                out.push_back("loaded " + m.substr(8, m.find(" loaded in ") - 8));
            } else if (starts("Initializing Manager: ") || starts("[trace] ") || starts(">>>> InitAds") ||
                       starts("LateInit ran for")) {
                out.push_back(m);
            }
        }
        return out;
    }

    /// Names of the events the analytics SDK received, in order (login excluded).
    std::vector<std::string> SdkEvents() const {
        std::vector<std::string> names;
        for (const auto& n : analytics->EventNames())
            if (n != "login") names.push_back(n);
        return names;
    }

    /// The parameters of the last event of that name the SDK received, or none.
    std::optional<std::map<std::string, eng::AnalyticsValue>> SdkParams(const std::string& name) const {
        std::optional<std::map<std::string, eng::AnalyticsValue>> found;
        for (const auto& e : analytics->Events()) {
            if (e.name != name) continue;
            // Starts an empty map for each match, so parameters of an earlier event of that name
            // are not mixed in. An event sent without parameters gives an empty map, which differs
            // from no event at all.
            found.emplace();
            for (const auto& p : e.parameters) (*found)[p.name] = p.value;
        }
        return found;
    }

    // Returns null both when no object has that name and when the object lacks the component, so a
    // mistyped name shows up as a null pointer in the test.
    template <class T>
    T* Manager(const std::string& name) const {
        eng::SceneObject* object = eng::SceneObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    template <class Fake, class Installer>
    Fake* Install(Installer installer) {
        return testing_support::InstallFake<Fake>(installer);
    }

    // Set in SetUp and not deleted by the fixture. Tests use them to script the services' answers
    // and to read what was sent.
    eng::FakeRemoteConfig* remoteConfig = nullptr;
    eng::FakeAnalytics* analytics = nullptr;
    eng::FakeAttribution* attribution = nullptr;
    eng::FakeCrashReports* crash = nullptr;
    eng::FakeDevice* device = nullptr;
    eng::FakeConsent* consent = nullptr;
    // Filled by Build, so it is null until the test scene has been loaded.
    testing_support::FakeApplicationHelper* host = nullptr;

private:
    eng::SceneManager::Builder appScene;  // the real application scene, restored after the test

    void Build(const std::vector<ManagerSpec>& managers, bool withGate) {
        eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
        host = root->AddComponent<testing_support::FakeApplicationHelper>();
        root->AddComponent<Quorvin::SDK::AdManager>();
        auto* tracker = root->AddComponent<Quorvin::SDK::Tracking::TrackingManager>();
        tracker->IOSAppId = "6400000000";
        tracker->AndroidDevKey = "test-dev-key";
        if (withGate) {
            auto* gate = root->AddComponent<Quorvin::SDK::Components::Common::GateManager>();
            gate->DEBUG_GATE_PANEL = Quorvin::SDK::Components::Common::GateManager::GateMode::None;
        }
        auto* app = root->AddComponent<AppManager>();
        eng::SceneObject::Create("BaseCam", root->GetTransform())->AddComponent<eng::Camera>();
        eng::SceneObject::Create("SplashCam", root->GetTransform())->AddComponent<eng::Camera>();
        for (const auto& spec : managers) {
            eng::SceneObject* object = eng::SceneObject::Create(spec.name, root->GetTransform());
            // Both branches convert to the base pointer, so the poll count is set in one place for
            // either kind.
            TraceManager* m = spec.late ? object->AddComponent<TraceLateManager>() : object->AddComponent<TraceManager>();
            m->readyAfterPolls = spec.readyAfterPolls;
            // The push order is the initialisation order, so the list given to LoadRoot decides
            // it.
            app->managersByOrder.push_back(object);
        }
        eng::SceneObject* canvas = eng::CreateUIObject("FrontCanvas", root->GetTransform());
        canvas->AddComponent<eng::Canvas>();
        eng::SceneObject* loader = eng::CreateUIObject("LoaderAnim", canvas->GetTransform());
        loader->AddComponent<eng::Image>();
        // Starts inactive, so a test that finds it shown knows the root switched it on.
        loader->SetActive(false);
        eng::SceneObject* busy = eng::CreateUIObject("BusyPanel", canvas->GetTransform());
        auto* rt = busy->GetComponent<eng::RectTransform>();
        // Anchors from corner to corner with zero offsets stretch the panel over the whole canvas,
        // so a raycast at the screen centre can hit it. It is left active here; hiding it is the
        // root's work.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        busy->AddComponent<eng::Image>();
        busy->AddComponent<eng::CanvasGroup>();
        busy->AddComponent<eng::Button>();
        eng::CreateUIObject("CrossProCanvas", root->GetTransform())->AddComponent<eng::Canvas>();
    }
};

}  // namespace shell_tests
