/*
 * Boots the application root against fakes and steps the engine, so tests can watch navigation and
 * the adverts it asks for. SetUp installs the fakes and points AdOffers at the fixture's
 * RecordingAds before the test scene exists. StartRoot then registers and loads that scene, Build
 * creates its objects, and stepping goes on until AppManager reports late readiness. Advert
 * requests land in ads.calls as text, while interstitial completions pass through ads.pending.
 * Remote values that start-up must see have to be set before StartRoot.
 */
#pragma once
// A fresh engine with the service fakes and a test application scene "FlowTestRoot": the root
// (host adapter, advertising manager, tracker, AppManager), its cameras, busy panel and loader,
// and the navigation's shell pieces from content (flow manager, curves, transition panel and
// toast in the start-up list). Advert requests go to a recording backend.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/InstallFake.h"
#include "shell/startup/AdOffers.h"
#include "shell/startup/AppManager.h"
#include "content/templates/shell/ShellPanels.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneManager.h"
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
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace shell_tests {

/// Records every advert request; interstitial completions wait until the test runs them.
class RecordingAds : public AdOffers::Backend {
public:
    // An AlbumOpen offer with wait set is recorded as "offer AlbumOpen wait". The completion is
    // queued even when it is answered at once, so both modes go through Complete; a completion
    // still held from earlier would therefore run before this one.
    void TryShowAd(AdOffers::AdFlow flow, std::function<void()> completion, bool wait) override {
        calls.push_back("offer " + Quorvin::SDK::Ads::Enums::ToString(flow) + (wait ? " wait" : ""));
        pending.push_back(std::move(completion));
        if (answerAtOnce) Complete();
    }
    void RequestBanner() override { calls.push_back("banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
    void OnModalPanelShowing(bool active) override { calls.push_back(active ? "panel showing" : "no panel"); }

    /// Runs the oldest waiting completion.
    void Complete() {
        // With nothing waiting this does nothing, so a test may call it even after an offer that
        // was skipped.
        if (pending.empty()) return;
        // The completion leaves the queue before it runs, because it may ask for another advert:
        // that would grow the vector during the call, and an immediate answer would find the same
        // entry at the front again.
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next();
    }
    std::vector<std::string> calls;
    std::vector<std::function<void()>> pending;
    // Set to false to hold the flow in the middle of an offer until the test calls Complete.
    bool answerAtOnce = true;
};

class FlowFixture : public testing_support::EngineFixture {
protected:
    static constexpr const char* kScene = "FlowTestRoot";

    void SetUp() override {
        EngineFixture::SetUp();
        remoteConfig = Install<eng::FakeRemoteConfig>(&eng::Services::InstallRemoteConfig);
        analytics = Install<eng::FakeAnalytics>(&eng::Services::InstallAnalytics);
        Install<eng::FakeAttribution>(&eng::Services::InstallAttribution);
        Install<eng::FakeCrashReports>(&eng::Services::InstallCrashReports);
        Install<eng::FakeDevice>(&eng::Services::InstallDevice);
        Install<eng::FakeConsent>(&eng::Services::InstallConsent);
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        // Requests made during start-up are recorded too, so a test that compares calls exactly
        // clears them after launch.
        AdOffers::SetBackendForTests(&ads);
    }

    /// Loads the test root and runs its start-up to the end; false when it did not finish.
    bool StartRoot() {
        eng::SceneManager::RegisterScene(kScene, [](eng::Scene&) { Build(); });
        eng::SceneManager::LoadSceneAsync(kScene, eng::SceneLoadMode::Additive);
        // The 900 is an upper limit, not a fixed wait. True means start-up has ended; the launch
        // flow may still be loading the board, which callers must wait for separately.
        return StepUntil([] { return AppManager::LateReady(); }, 900);
    }

    // Fake is named by the caller, while Installer is deduced from the Services function passed
    // in.
    template <class Fake, class Installer> Fake* Install(Installer installer) {
        return testing_support::InstallFake<Fake>(installer);
    }

    static eng::SceneObject* Find(const std::string& name) { return eng::SceneObject::Find(name); }

    eng::FakeRemoteConfig* remoteConfig = nullptr;
    eng::FakeAnalytics* analytics = nullptr;
    RecordingAds ads;

private:
    // Static, since the scene builder in StartRoot captures no fixture.
    static void Build() {
        eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
        root->AddComponent<testing_support::FakeApplicationHelper>();
        root->AddComponent<Quorvin::SDK::AdManager>();
        auto* tracker = root->AddComponent<Quorvin::SDK::Tracking::TrackingManager>();
        tracker->IOSAppId = "1234567890";
        tracker->IOSDevKey = "flow-test-key";
        tracker->AndroidDevKey = "flow-test-key";
        // Added after the helper, advertising manager and tracker, so all three are already on the
        // root by then.
        root->AddComponent<AppManager>();
        eng::SceneObject::Create("BaseCam", root->GetTransform())->AddComponent<eng::Camera>();
        eng::SceneObject::Create("SplashCam", root->GetTransform())->AddComponent<eng::Camera>();
        eng::SceneObject* canvas = eng::CreateUIObject("FrontCanvas", root->GetTransform());
        canvas->AddComponent<eng::Canvas>();
        eng::CreateUIObject("LoaderAnim", canvas->GetTransform())->AddComponent<eng::Image>();
        eng::SceneObject* busy = eng::CreateUIObject("BusyPanel", canvas->GetTransform());
        busy->AddComponent<eng::Image>();
        busy->AddComponent<eng::CanvasGroup>();
        busy->AddComponent<eng::Button>();
        eng::CreateUIObject("CrossProCanvas", root->GetTransform())->AddComponent<eng::Canvas>();
        content::AddShellPanels(root->GetTransform());
    }
};

}  // namespace shell_tests
