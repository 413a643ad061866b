#pragma once
// A fresh engine with the SDK's service fakes installed, the main-thread dispatcher, and an
// application root object carrying a FakeApplicationHelper and the AdManager.
#include <map>
#include <memory>
#include <string>

#include "support/InstallFake.h"
#include "platform/engine/scene/SceneObject.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeAttribution.h"
#include "support/fakes/FakeBrowser.h"
#include "support/fakes/FakeHttpClient.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace sdk_tests {

class SdkServicesFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        remoteConfig = Install<eng::FakeRemoteConfig>(&eng::Services::InstallRemoteConfig);
        analytics = Install<eng::FakeAnalytics>(&eng::Services::InstallAnalytics);
        attribution = Install<eng::FakeAttribution>(&eng::Services::InstallAttribution);
        browser = Install<eng::FakeBrowser>(&eng::Services::InstallBrowser);
        http = Install<eng::FakeHttpClient>(&eng::Services::InstallHttp);
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        host = testing_support::FakeApplicationHelper::CreateWithAdManager();
    }

    /// Makes the SDK hold these values (as kept from an earlier launch) and initialises the
    /// service, stepping until the first fetch attempt completed.
    void StartRemoteConfig(std::map<std::string, std::string> kept = {}) {
        remoteConfig->SetActiveValues(std::move(kept));
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
        Settle();
    }

    /// Lets background answers arrive and be handed to the main thread, frame by frame.
    void Settle(int frames = 4) {
        for (int i = 0; i < frames; ++i) {
            eng::Services::WaitIdle();
            Step();
        }
    }

    template <class Fake, class Installer>
    Fake* Install(Installer installer) {
        return testing_support::InstallFake<Fake>(installer);
    }

    eng::FakeRemoteConfig* remoteConfig = nullptr;
    eng::FakeAnalytics* analytics = nullptr;
    eng::FakeAttribution* attribution = nullptr;
    eng::FakeBrowser* browser = nullptr;
    eng::FakeHttpClient* http = nullptr;
    testing_support::FakeApplicationHelper* host = nullptr;
};

}  // namespace sdk_tests
