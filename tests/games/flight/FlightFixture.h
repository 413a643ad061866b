#pragma once
// A fresh engine with the remote-configuration fake, a host adapter that records breadcrumbs,
// the flight layers, and a flat test world: a ground box, a flying body and a flight game whose
// input a test sets.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/FlightLayers.h"
#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/scene/ICanonGameInput.h"
#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeCrashReports.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace flight_tests {

/// Fingers a test holds and steers.
class ScriptedInput : public ICanonGameInput {
public:
    bool press = false;
    float steer = 0;
    std::optional<eng::Vector3> aim;
    std::function<void()> onLaunch;
    std::optional<eng::Vector3> AimCurrentPosition() const override { return aim; }
    std::function<void()>& OnLaunch() override { return onLaunch; }
    bool PressCharacter() const override { return false; }
    float ZRotation() const override { return steer; }
    bool IsPressOnScreen() const override { return press; }
};

class FlightFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto remoteFake = std::make_unique<eng::FakeRemoteConfig>();
        remote = remoteFake.get();
        eng::Services::InstallRemoteConfig(std::move(remoteFake));
        auto analyticsFake = std::make_unique<eng::FakeAnalytics>();
        analytics = analyticsFake.get();
        eng::Services::InstallAnalytics(std::move(analyticsFake));
        auto crashFake = std::make_unique<eng::FakeCrashReports>();
        crash = crashFake.get();
        eng::Services::InstallCrashReports(std::move(crashFake));
        host = testing_support::FakeApplicationHelper::CreateWithAdManager();
        content::DefineFlightLayers();
    }

    void SetRemote(std::map<std::string, std::string> values) {
        remote->SetActiveValues(std::move(values));
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    }

    /// A flight game that never starts its own flow (disabled before its first frame), with
    /// the scripted input.
    CanonGameManager* MakeGame() {
        auto* game = eng::SceneObject::Create("CanonGame")->AddComponent<CanonGameManager>();
        game->SetEnabled(false);
        game->input = &input;
        return game;
    }

    /// A ground box whose top is y = 0, 200 wide and 4,000 long, from z = -100.
    eng::SceneObject* MakeGround() {
        eng::SceneObject* ground = eng::SceneObject::Create("Ground");
        ground->SetLayer(content::kGroundLayer);
        ground->GetTransform()->SetPosition({0, -5, 1900});
        ground->AddComponent<eng::BoxCollider>()->SetSize({200, 10, 4000});
        return ground;
    }

    /// A 1 kg sphere body of radius 0.5 with the flying body on it, at a position.
    PlayerPivot* MakeBody(const eng::Vector3& at) {
        eng::SceneObject* object = eng::SceneObject::Create("Pivot");
        object->SetLayer(content::kFlightBodyLayer);
        object->GetTransform()->SetPosition(at);
        auto* rb = object->AddComponent<eng::RigidBody>();
        rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
        rb->SetConstraints(eng::BodyConstraints::FreezeRotation);
        object->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
        return object->AddComponent<PlayerPivot>();
    }

    eng::FakeRemoteConfig* remote = nullptr;
    eng::FakeAnalytics* analytics = nullptr;
    testing_support::FakeApplicationHelper* host = nullptr;
    /// The breadcrumbs the crash reporter received.
    eng::FakeCrashReports* crash = nullptr;
    ScriptedInput input;
};

}  // namespace flight_tests
