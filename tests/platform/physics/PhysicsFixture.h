#pragma once
// A fresh engine with the physics layers the tests use and builders for bodies and ground.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/PlaneCollider.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"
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
        auto* object = eng::SceneObject::Create(name);
        object->SetLayer(kGround);
        object->AddComponent<eng::PlaneCollider>()->SetSize({20, 20});
        return object;
    }

    /// A box whose top face is at y = 0, on the Ground layer.
    eng::SceneObject* MakeGroundBox(const std::string& name = "GroundBox") {
        auto* object = eng::SceneObject::Create(name);
        object->SetLayer(kGround);
        object->GetTransform()->SetPosition({0, -0.5f, 0});
        object->AddComponent<eng::BoxCollider>()->SetSize({20, 1, 20});
        return object;
    }

    /// A unit-mass body whose origin is the bottom of a sphere of radius 0.5.
    eng::RigidBody* MakeSphereBody(const eng::Vector3& bottom, const std::string& name = "Body") {
        auto* object = eng::SceneObject::Create(name);
        object->SetLayer(kCreature);
        object->GetTransform()->SetPosition(bottom);
        auto* rb = object->AddComponent<eng::RigidBody>();
        object->AddComponent<eng::SphereCollider>()->SetCenter({0, 0.5f, 0});
        return rb;
    }
};

}  // namespace physics_test
