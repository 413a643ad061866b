#pragma once
// The 3D physics of one engine: the registry of bodies and colliders, the fixed step and the
// queries behind Physics. Created by the first body or collider.
// A fixed step: pending moves, velocities (gravity, forces, drag), then one or more sub-steps
// of contact detection, impulses with friction, pose advance and overlap correction, then the
// poses are written to the transforms and the step's events are raised: OnContact for
// each collider pair that began touching, OnTriggerEnter/OnTriggerExit for trigger pairs that
// began or stopped overlapping. Each event goes to the active, enabled GameBehaviours on the
// collider's object and, when it differs, on its body's object, for both sides of the pair.
// Callbacks may create or destroy anything; the step has finished moving by then.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/math/Ray.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactGeneration.h"
#include "platform/physics/ContactSolver.h"
#include "platform/physics/RaycastHit.h"

namespace eng {

class Collider;
class RigidBody;
class Transform;

class PhysicsSystem : public EngineSystem {
public:
    /// An empty world.
    PhysicsSystem();
    /// Forgets the registry (colliders die before systems).
    ~PhysicsSystem() override;

    /// One physics step of dt seconds and its events.
    void FixedStep(float dt) override;

    /// Called by the constructors of colliders and bodies.
    void Register(Collider* collider);
    void Register(RigidBody* body);
    /// Changes whenever a body is added or removed (colliders re-check their body then).
    uint64_t BodyEpoch() const { return bodyEpoch_; }

    /// Query back ends of Physics; hitTriggers already resolved.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);
    /// Every hit, nearest first, into out.
    void RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, std::vector<RaycastHit>& out);
    /// Colliders meeting the sphere, into out.
    void OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                       std::vector<Collider*>& out);

    /// The centre of mass of a body in world space.
    Vector3 WorldCenterOfMass(const RigidBody& body);

private:
    template <class T> struct Entry {
        uint64_t handle;
        T* ptr;
    };
    struct PairKey {
        uint64_t a, b;  // collider handles, a < b
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    /// A collider pair touching during this step (first collider as found: a body's).
    struct TouchRecord {
        Ref<Collider> first, second;
        std::vector<ShapeContact> contacts;
        Vector3 relativeVelocity;  // of first against second
        Vector3 impulse;           // on first
        bool velocityKnown = false;
    };
    struct TriggerRecord {
        Ref<Collider> first, second;
    };

    void Prune();
    void MaybePrune();
    void Gather();
    void ComputeMassProperties(SimBody& sim) const;
    void IntegrateVelocities(float dt);
    int SubstepCount(float dt) const;
    void Substep(float h, int index, int count);
    void DetectContacts(float h);
    void DetectTriggers();
    void AdvancePoses(float h, int index, int count);
    void WriteBack(bool velocities);
    void AddTouch(Collider* first, Collider* second, int simA, int simB, const std::vector<ShapeContact>& found);
    void RaiseEvents();
    void RaiseCollision(const TouchRecord& record);
    static PairKey KeyOf(const Collider* a, const Collider* b);

    std::vector<Entry<Collider>> colliders_;
    std::vector<Entry<RigidBody>> bodies_;
    uint64_t bodyEpoch_ = 1;
    size_t pruneAt_ = 256;

    // Per step.
    std::vector<SimBody> sims_;
    std::unordered_map<const RigidBody*, int> simIndex_;
    std::vector<Collider*> statics_;
    std::vector<SolverContact> contacts_;
    std::vector<ShapeContact> scratch_;
    std::vector<Transform*> written_;
    std::vector<TouchRecord> touches_;
    std::unordered_map<PairKey, size_t, PairHash> touchIndex_;
    std::vector<PairKey> triggerOrder_;
    std::unordered_map<PairKey, TriggerRecord, PairHash> triggers_;

    // Carried between steps.
    std::unordered_set<PairKey, PairHash> wasTouching_;
    std::vector<PairKey> wasTriggerOrder_;
    std::unordered_map<PairKey, TriggerRecord, PairHash> wasTriggering_;
};

}  // namespace eng
