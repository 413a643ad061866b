#pragma once
// A fresh engine with the physics layers the tests use and builders for bodies and ground.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physics_test {

inline ::testing::AssertionResult Near(const eng::Vector3& got, const eng::Vector3& want, float tol) {
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kGround = 8;
    static constexpr int kCreature = 9;
    static constexpr int kObstacle = 10;
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineFixture::SetUp();
        eng::LayerMask::DefineLayer(kGround, "Ground");
        eng::LayerMask::DefineLayer(kCreature, "CurrentCreature");
        eng::LayerMask::DefineLayer(kObstacle, "CharcterCollision");
    }

    /// Runs n fixed steps (one per frame).
    void FixedSteps(int n) { Step(n, kStep); }

    /// A 20 x 20 ground plane through the origin on the Ground layer.
    eng::SceneObject* MakeGroundPlane(const std::string& name = "Ground") {
        auto* go = eng::SceneObject::Create(name);
        go->SetLayer(kGround);
        go->AddComponent<eng::PlaneCollider>()->SetSize({20, 20});
        return go;
    }

    /// A box whose top face is at y = 0, on the Ground layer.
    eng::SceneObject* MakeGroundBox(const std::string& name = "GroundBox") {
        auto* go = eng::SceneObject::Create(name);
        go->SetLayer(kGround);
        go->GetTransform()->SetPosition({0, -0.5f, 0});
        go->AddComponent<eng::BoxCollider>()->SetSize({20, 1, 20});
        return go;
    }

    /// A unit-mass body whose origin is the bottom of a sphere of radius 0.5.
    eng::RigidBody* MakeSphereBody(const eng::Vector3& bottom, const std::string& name = "Body") {
        auto* go = eng::SceneObject::Create(name);
        go->SetLayer(kCreature);
        go->GetTransform()->SetPosition(bottom);
        auto* rb = go->AddComponent<eng::RigidBody>();
        go->AddComponent<eng::SphereCollider>()->SetCenter({0, 0.5f, 0});
        return rb;
    }
};

}  // namespace physics_test
