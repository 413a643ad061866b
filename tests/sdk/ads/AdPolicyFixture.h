#pragma once
// The game's host adapter with the advertising manager on one root object, against scripted ad
// networks, the fake remote configuration, device and attribution. The host records the events
// that pass the duplicate filter instead of sending them to the application's funnel; its
// first-run time is a field (default: 9 hours before the pinned start, a player who is not new).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/startup/ApplicationHelper.h"
#include "progress/player/UserData.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/WallClock.h"
#include "support/fakes/FakeAttribution.h"
#include "support/fakes/FakeDevice.h"
#include "support/fakes/FakeHttpClient.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"

namespace admanager_tests {

class PolicyHost : public ApplicationHelper {
public:
    struct Sent {
        std::string name;
        AnalyticsParams parameters;
        bool sendCountEvent = false;
        std::optional<float> valueToSum;
    };

    eng::DateTime firstRunTime;
    NetworkPtr standard, secondary, cross;
    std::vector<Sent> events;

    eng::DateTime FirstRunTime() const override { return firstRunTime; }
    bool IsFirstRun() const override { return false; }
    NetworkPtr GetStandardAdNetwork(bool) override { return standard; }
    NetworkPtr GetSecondaryAdNetwork(bool) override { return secondary; }
    NetworkPtr GetCrossPromotionNetwork(bool) override { return cross; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    const Sent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }

protected:
    int OnAnalyticsEvent(std::string_view eventName, const AnalyticsParams& eventData, bool sendCountEvent,
                         std::optional<float> valueToSum) override {
        events.push_back({std::string(eventName), eventData, sendCountEvent, valueToSum});
        return 0;
    }
};

class AdPolicyFixture : public testing_support::EngineFixture {
protected:
    using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
    using AdType = Quorvin::SDK::Ads::Enums::AdType;
    using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
    using AdManager = Quorvin::SDK::AdManager;
    using FakeAdNetwork = testing_support::FakeAdNetwork;

    void SetUp() override {
        EngineFixture::SetUp();
        auto rc = std::make_unique<eng::FakeRemoteConfig>();
        remote = rc.get();
        eng::Services::InstallRemoteConfig(std::move(rc));
        auto dev = std::make_unique<eng::FakeDevice>();
        device = dev.get();
        eng::Services::InstallDevice(std::move(dev));
        auto attr = std::make_unique<eng::FakeAttribution>();
        attribution = attr.get();
        eng::Services::InstallAttribution(std::move(attr));
        auto web = std::make_unique<eng::FakeHttpClient>();
        http = web.get();
        eng::Services::InstallHttp(std::move(web));
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        UserData::SetTutorialState(UserData::TutorialState::DONE);

        standard = std::make_shared<FakeAdNetwork>("Standard");
        secondary = std::make_shared<FakeAdNetwork>("Secondary");
        cross = std::make_shared<FakeAdNetwork>("Cross");
        for (AdType t : {AdType::Rewarded, AdType::Interstitial, AdType::Banner}) {
            standard->SetReady(t);
            secondary->SetReady(t);
            cross->SetReady(t);
        }
    }

    /// The root with the host and the manager (not initialised yet).
    void Create() {
        eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
        host = root->AddComponent<PolicyHost>();
        host->firstRunTime = Now().AddHours(-9);
        host->standard = standard;
        host->secondary = secondary;
        host->cross = cross;
        manager = root->AddComponent<AdManager>();
    }

    /// Remote values as fetched; the key set is read again.
    void Remote(std::map<std::string, std::string> values) {
        remote->SetActiveValues(std::move(values));
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
        Settle();
    }

    void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            eng::Services::WaitIdle();
            Step();
        }
    }

    /// Moves the wall clock (UTC now) and runs one frame.
    void Advance(double seconds) {
        eng::WallClock::Advance(seconds);
        Step();
    }

    static eng::DateTime Now() { return eng::DateTime::UtcNow(); }

    /// The full verdict with counters applied: "" when a network would serve the flow, else the
    /// reason reported by "AdNotAllowed" ("not_ready" when none was sent).
    std::string Verdict(AdFlow flow) {
        const size_t before = host->events.size();
        AdManager::NetworkPtr net = manager->GetNetworkIfAvailable(flow, true, true);
        if (net) return "";
        for (size_t i = before; i < host->events.size(); ++i)
            if (host->events[i].name == "AdNotAllowed")
                return std::get<std::string>(*host->events[i].parameters.Find("reason"));
        return "not_ready";
    }

    eng::FakeRemoteConfig* remote = nullptr;
    eng::FakeDevice* device = nullptr;
    eng::FakeAttribution* attribution = nullptr;
    eng::FakeHttpClient* http = nullptr;
    std::shared_ptr<FakeAdNetwork> standard, secondary, cross;
    PolicyHost* host = nullptr;
    AdManager* manager = nullptr;
};

}  // namespace admanager_tests
