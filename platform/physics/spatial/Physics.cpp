/*
 * Keeps the settings of 3D physics and passes queries on to the PhysicsSystem of the current
 * engine. Gravity and the trigger default live in a RunSettings fetched through RunState, while
 * the layer matrix is a function-local static shared by every run of the process. A query finds
 * the system through World, turns its TriggerQuery into a yes or no and forwards the rest; without
 * a system it reports no hits. ResetForTests restores both kinds of state and is registered as a
 * StaticReset at the end.
 */
#include "platform/physics/spatial/Physics.h"
#include "platform/engine/core/StaticReset.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RunState.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/planar/Physics2D.h"
#include "platform/physics/spatial/PhysicsSystem.h"

namespace eng {
namespace {

// The physics settings of one run: a fresh engine starts with the default gravity and queries
// that hit triggers.
struct RunSettings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
};

RunSettings& Run() { return RunState<RunSettings>(); }

using LayerMatrix = std::array<uint32_t, LayerMask::kLayerCount>;  // bit j of row i: layers i and j ignore each other

LayerMatrix& Ignored() {
    // The content's layer matrix, defined with the same pairs in every run (read per contact pair).
    static LayerMatrix ignored{};
    return ignored;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

// Null when no engine is current or the engine has no PhysicsSystem. Each query below tests for
// this, so a call made then returns an empty result.
PhysicsSystem* World() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<PhysicsSystem>() : nullptr;
}

// UseGlobal leaves the switch and reads the run's setting at query time, so a changed default
// applies from the next query on.
bool HitsTriggers(TriggerQuery q) {
    switch (q) {
    case TriggerQuery::Ignore: return false;
    case TriggerQuery::Collide: return true;
    case TriggerQuery::UseGlobal: break;
    }
    return Run().queriesHitTriggers;
}

}  // namespace

Vector3 Physics::Gravity() { return Run().gravity; }

void Physics::SetGravity(const Vector3& g) { Run().gravity = g; }

bool Physics::QueriesHitTriggers() { return Run().queriesHitTriggers; }

void Physics::SetQueriesHitTriggers(bool value) { Run().queriesHitTriggers = value; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Errorf("IgnoreLayerCollision: layers must be 0..31 (got {} and {})", layer1, layer2);
        return;
    }
    LayerMatrix& rows = Ignored();
    auto a = static_cast<size_t>(layer1), b = static_cast<size_t>(layer2);
    if (ignore) {
        // Both rows are written to keep the matrix symmetric, so either argument order reads the
        // same answer: ignoring 3 and 5 sets bit 5 of row 3 and bit 3 of row 5.
        rows[a] |= 1u << layer2;
        rows[b] |= 1u << layer1;
    } else {
        rows[a] &= ~(1u << layer2);
        rows[b] &= ~(1u << layer1);
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    // The shift binds tighter than the mask, so this moves the bit of layer2 down to bit 0 and
    // then isolates it.
    return (Ignored()[static_cast<size_t>(layer1)] >> layer2 & 1u) != 0;
}

uint32_t Physics::CollidingLayers(int layer) {
    // The row holds ignored layers, so its complement holds the colliding ones: with only layer 5
    // ignored, bit 5 is clear and the other 31 are set.
    return ValidLayer(layer) ? ~Ignored()[static_cast<size_t>(layer)] : ~0u;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      TriggerQuery triggers) {
    PhysicsSystem* world = World();
    return world && world->Raycast(ray, maxDistance, layerMask, HitsTriggers(triggers), &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, TriggerQuery triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers) {
    PhysicsSystem* world = World();
    // The caller wants only a yes or no, so null stands in for the hit record.
    return world && world->Raycast(ray, maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      TriggerQuery triggers) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            TriggerQuery triggers) {
    std::vector<RaycastHit> hits;
    if (PhysicsSystem* world = World()) world->RaycastAll(ray, maxDistance, layerMask, HitsTriggers(triggers), hits);
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             TriggerQuery triggers) {
    PhysicsSystem* world = World();
    if (!world || results.empty()) return 0;
    // Scratch space of one query, empty between calls.
    thread_local std::vector<RaycastHit> all;
    world->RaycastAll(ray, maxDistance, layerMask, HitsTriggers(triggers), all);
    size_t count = std::min(all.size(), results.size());
    for (size_t i = 0; i < count; ++i) results[i] = all[i];
    return static_cast<int>(count);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              TriggerQuery triggers) {
    std::vector<Collider*> out;
    if (PhysicsSystem* world = World()) world->OverlapSphere(position, radius, layerMask, HitsTriggers(triggers), out);
    return out;
}

void Physics::ResetForTests() {
    // Assigning a fresh value brings back the member defaults above, so a new setting added to
    // RunSettings is reset here without further code.
    Run() = RunSettings{};
    Ignored() = LayerMatrix{};
    LayerMask::ResetLayerNames();
    Physics2D::SetGravity(Physics2D::kDefaultGravity);
}

}  // namespace eng

// Tests define layers and ignored pairs of their own, which the process keeps: cleared between tests.
static const eng::StaticReset kStaticReset(&eng::Physics::ResetForTests, eng::StaticReset::Platform);
