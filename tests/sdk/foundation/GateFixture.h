#pragma once
// A fresh engine for the consent and gate tests: service fakes (remote configuration, analytics,
// browser, HTTP, consent), the main-thread dispatcher, an application root with a recording host
// adapter and the advertising manager, and helpers to make the gate from its content and press
// its buttons through the event system.
#include <map>
#include <memory>
#include <string>

#include "support/InstallFake.h"
#include "content/templates/shell/GatePanels.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeBrowser.h"
#include "support/fakes/FakeConsent.h"
#include "support/fakes/FakeHttpClient.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/events/PointerEvents.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace gdpr_tests {

class GateFixture : public testing_support::EngineFixture {
protected:
    using GateManager = Quorvin::SDK::Components::Common::GateManager;

    void SetUp() override {
        EngineFixture::SetUp();
        remoteConfig = Install<eng::FakeRemoteConfig>(&eng::Services::InstallRemoteConfig);
        analytics = Install<eng::FakeAnalytics>(&eng::Services::InstallAnalytics);
        browser = Install<eng::FakeBrowser>(&eng::Services::InstallBrowser);
        http = Install<eng::FakeHttpClient>(&eng::Services::InstallHttp);
        consent = Install<eng::FakeConsent>(&eng::Services::InstallConsent);
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        host = testing_support::FakeApplicationHelper::CreateWithAdManager();
        // The manager's own EU check on creation fails without an endpoint; start from a clean record.
        host->analyticsEvents.clear();
    }

    /// Serves these remote values (as kept from an earlier launch) after the service started.
    void StartRemoteConfig(std::map<std::string, std::string> values) {
        remoteConfig->SetActiveValues(std::move(values));
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
        Settle();
    }

    /// Lets background answers arrive and be handed to the main thread, frame by frame.
    void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            eng::Services::WaitIdle();
            Step();
        }
    }

    /// The gate built from its content template.
    GateManager* MakeGate() {
        eng::SceneObject* root = eng::Instantiate(content::kGatePanelTemplate);
        return root ? root->GetComponent<GateManager>() : nullptr;
    }

    /// The named object inside a panel (inactive ones included), or none.
    static eng::SceneObject* Child(eng::SceneObject* panel, const std::string& name) {
        return panel ? Quorvin::SDK::Utilities::GameUtils::DeepChild(panel, name) : nullptr;
    }

    /// A click on the named button of a panel through the event system; false when no active
    /// click handler took it.
    static bool Click(eng::SceneObject* panel, const std::string& name) {
        return eng::PointerEvents::Click(Child(panel, name));
    }

    template <class Fake, class Installer>
    Fake* Install(Installer installer) {
        return testing_support::InstallFake<Fake>(installer);
    }

    eng::FakeRemoteConfig* remoteConfig = nullptr;
    eng::FakeAnalytics* analytics = nullptr;
    eng::FakeBrowser* browser = nullptr;
    eng::FakeHttpClient* http = nullptr;
    eng::FakeConsent* consent = nullptr;
    testing_support::FakeApplicationHelper* host = nullptr;
};

}  // namespace gdpr_tests
