// Cost of the 3D physics: fixed steps of one flying body over a world of static colliders,
// and ray casts into that world.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/spatial/CapsuleCollider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"

namespace {

// Two benchmarks each build the same static world in a fresh engine and then time one kind of
// physics work on it. One flies a single sphere through fixed steps, the other casts 10,000 rays
// per iteration. World building and body setup happen before the timed loop, so they stay out of
// the measurement.
constexpr int kGround = 8;
constexpr int kObstacle = 10;

// 500 static colliders on a 25 x 20 grid, 4 units apart: boxes, spheres and capsules on two
// layers, some of them under the flight path.
void BuildWorld() {
    // The names have to match the strings given to GetMask in the ray benchmark, which therefore
    // builds its mask only after BuildWorld has run.
    eng::LayerMask::DefineLayer(kGround, "Ground");
    eng::LayerMask::DefineLayer(kObstacle, "CharcterCollision");
    auto* root = eng::SceneObject::Create("World");
    for (int i = 0; i < 500; ++i) {
        auto* object = eng::SceneObject::Create("Static", root->GetTransform());
        // Integer division picks the row: i = 137 is column 12 of row 5, so x = 0 and z = 20, a
        // capsule on kGround.
        float x = static_cast<float>(i % 25) * 4 - 48;
        float z = static_cast<float>(i / 25) * 4;
        object->GetTransform()->SetPosition({x, 0, z});
        object->SetLayer(i % 2 ? kGround : kObstacle);
        switch (i % 3) {
        case 0: object->AddComponent<eng::BoxCollider>()->SetSize({2, 1, 2}); break;
        case 1: object->AddComponent<eng::SphereCollider>()->SetRadius(1); break;
        default: object->AddComponent<eng::CapsuleCollider>(); break;
        }
    }
}

void BM_FlyingBodyThousandStepsOver500Statics(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    BuildWorld();
    auto* pivot = eng::SceneObject::Create("Pivot");
    auto* rb = pivot->AddComponent<eng::RigidBody>();
    pivot->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    rb->SetConstraints(eng::BodyConstraints::FreezeRotation);
    rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
    rb->SetUseGravity(false);
    for (auto _ : state) {
        // Resetting position and velocity makes each iteration repeat the same flight. 1000 steps
        // of 0.02 s are 20 s, so an unhindered body ends near z = 158, having passed the last row
        // at z = 76 about halfway.
        rb->SetPosition({-40, 1.8f, -2});
        rb->SetVelocity({4, 0, 8});
        engine.StepFrames(1000, 0.02f);
        benchmark::DoNotOptimize(rb->Position());
    }
    eng::Physics::ResetForTests();
}
BENCHMARK(BM_FlyingBodyThousandStepsOver500Statics)->Unit(benchmark::kMillisecond);

void BM_TenThousandRaycastsInto500Statics(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    BuildWorld();
    int mask = eng::LayerMask::GetMask("Ground", "CharcterCollision");
    std::vector<eng::RaycastHit> buffer(4);
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 10000; ++i) {
            float x = static_cast<float>(i % 100) - 50;
            float z = static_cast<float>(i / 100) * 0.8f;
            // The direction drops 50 while advancing 20 in z, so the ray crosses y = 0 exactly at
            // (x, z).
            eng::Ray ray({x, 50, z - 20}, eng::Vector3(0, -50, 20));
            if (i % 2)
                hits += eng::Physics::Raycast(ray, 200, mask) ? 1 : 0;
            else
                hits += eng::Physics::RaycastNonAlloc(ray, buffer, 200, mask);
        }
        benchmark::DoNotOptimize(hits);
    }
    eng::Physics::ResetForTests();
}
BENCHMARK(BM_TenThousandRaycastsInto500Statics)->Unit(benchmark::kMillisecond);

}  // namespace
