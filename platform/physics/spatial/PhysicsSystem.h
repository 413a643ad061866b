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
// Static colliders (no body) sit in bounding-volume trees, rebuilt when the set of statics
// changes and refitted when a static's transform moves; the colliders of bodies sit in trees of
// fattened boxes that follow them, one per layer, so a collider looks only among the layers it
// meets. Pairs of bodies are found from the awake side only, so resting and sleeping bodies cost
// nothing to each other. Only continuous bodies that could
// meet something within the step are sub-stepped, together with the bodies near them.
// Settled bodies come to rest together with the bodies they touch (see RigidBody) and keep
// their touching pairs; a resting body wakes when it was moved, its colliders changed, gravity
// changed, something it touched was moved, changed, removed or woke, or a moving body (a
// dynamic one pushing it, a kinematic one meeting it) touches it.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/scene/LiveKey.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Ray.h"
#include "platform/physics/spatial/BoundsTree.h"
#include "platform/physics/spatial/Collision.h"
#include "platform/physics/spatial/ContactGeneration.h"
#include "platform/physics/spatial/ContactSolver.h"
#include "platform/physics/spatial/DynamicBoundsTree.h"
#include "platform/physics/spatial/RaycastHit.h"

namespace eng {

class Collider;
class RigidBody;
class Transform;

class PhysicsSystem : public EngineSystem {
public:
    static constexpr int kOrder = kPhysicsOrder;
    /// An empty world.
    PhysicsSystem();
    /// Forgets the registry (colliders die before systems).
    ~PhysicsSystem() override;

    /// One physics step of dt seconds and its events.
    void FixedStep(float dt) override;

    /// Called by the constructors and destructors of colliders and bodies.
    void Register(Collider* collider);
    void Register(RigidBody* body);
    void Unregister(Collider* collider);
    void Unregister(RigidBody* body);
    /// A static collider's shape or trigger flag changed.
    void StaticsChanged() { treesValid_ = false; }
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
        int simA = -1, simB = -1;  // bodies of first and second, -1 for a static
    };
    struct TriggerRecord {
        Ref<Collider> first, second;
    };

    /// Brings the registry, the body of each collider and the static trees up to date.
    void Refresh();
    void Classify();
    void BuildTrees();
    void RefitTrees();
    /// Static candidates (indexes into statics_) for a box or a ray, ascending.
    void StaticsNear(const Bounds& box, bool solids, bool triggers, std::vector<int>& out) const;
    /// Whether a static is live, cached until an active flag, the hierarchy or an enabled flag changes.
    bool StaticLiveThisStep(int index);
    /// The same after SyncLiveKey, when nothing can have changed the key since.
    void SyncLiveKey();
    bool StaticLiveSynced(int index);
    /// Colliders a query may hit along the ray or in the box, in registration order.
    void QueryCandidates(const Ray* ray, float maxDistance, const Bounds* box, bool hitTriggers);
    void Gather();
    /// Splits the bodies into the passes of this step; returns the sub-steps of the fast pass.
    int PlanPasses(float dt);
    bool SweepIsClear(size_t index);
    void ComputeMassProperties(SimBody& sim) const;
    void IntegrateVelocities(float dt);
    void Substep(float h, int index, int count, bool fastPass);
    bool InPass(size_t sim) const { return (inFastPass_[sim] != 0) == passFast_; }
    void DetectContacts(float h);
    void DetectTriggers(float h);
    void AdvancePoses(float h, int index, int count);
    void WriteBack(bool velocities);
    void AddTouch(Collider* first, Collider* second, int simA, int simB, const std::vector<ShapeContact>& found);
    void RaiseEvents();
    void RaiseCollision(const TouchRecord& record);
    static PairKey KeyOf(const Collider* a, const Collider* b);

    // The trees of body colliders by layer (an entry per collider, Collider::bodyProxy_; the
    // trees' items are entries).
    struct BodyProxy {
        Collider* collider = nullptr;
        int layer = -1, leaf = -1;  // its tree and its leaf there
        uint64_t step = 0;          // the step sim and slot are for
        int sim = -1, slot = -1;    // the gathered body and the collider's index in its colliders
        // The collider's transform stamp and version its leaf last moved for (0: not yet).
        uint64_t movedStamp = 0, movedVersion = 0;
    };
    /// Two colliders of different bodies, the lower sim first.
    struct BodyPair {
        int simA, slotA, simB, slotB;
        auto operator<=>(const BodyPair&) const = default;
    };
    /// Gives every gathered collider a proxy and its place in this step.
    void SyncBodyProxies();
    /// Brings the proxies of this pass's bodies to their current boxes (h: the sub-step); a
    /// collider whose box has not changed since its leaf last moved keeps its leaf.
    void MoveBodyProxies(float h);
    void RemoveBodyProxy(Collider* collider);
    /// Adds the pairs of (sim, slot) with the colliders of other bodies of this pass on layers
    /// that meet its own whose proxies meet the box; solidOnly drops trigger partners.
    void PairsNear(const Bounds& box, int layer, int sim, int slot, bool solidOnly);
    /// Sorts bodyPairs_ and drops repeats.
    void SortPairs();
    std::vector<DynamicBoundsTree> bodyTrees_;  // by layer, then one for numbers that are no layer
    uint64_t filledTrees_ = 0;                  // bit per tree of bodyTrees_ that holds a proxy
    std::vector<BodyProxy> proxies_;           // by entry
    std::vector<int> freeProxies_;
    std::vector<BodyPair> bodyPairs_;
    // The boxes the bodies sweep over a step, for the passes (built when some body needs them).
    BoundsTree sweptTree_;
    bool sweptTreeEmpty_ = true;  // built over no sweeps (a lone body)
    std::vector<int> sweptNear_;
    std::vector<uint32_t> layersOf_, meetsOf_;  // per sim: its colliders' layers, the layers they meet
    bool LayersMeet(size_t a, size_t b) const {
        return (meetsOf_[a] & layersOf_[b]) != 0 || (meetsOf_[b] & layersOf_[a]) != 0;
    }

    // Rest (PhysicsRest.cpp).
    /// A collider a resting body touched when it came to rest, as it was then.
    struct RestContact {
        PairKey key;
        Ref<Collider> own, other;
        uint64_t otherStamp = 0, otherVersion = 0;
    };
    struct RestRecord {
        uint64_t stamp = 0;          // the body's transform change stamp
        uint64_t colliders = 0;      // signature of its live colliders, their versions and poses
        Vector3 gravity;
        std::vector<RestContact> contacts;
    };
    /// Ends the rest of the gathered bodies something woke; marks resting and moving kinematic sims.
    void WakeSettled();
    bool StillSettled(const SimBody& sim, const RestRecord& record) const;
    static uint64_t ColliderSignature(const SimBody& sim);
    /// After the step: rest timers, and the islands of touching bodies that have all settled come to rest.
    void UpdateRest(float dt);
    int IslandRoot(int sim);
    /// Keeps the touching pairs of resting bodies for the next step's contact events.
    void CarryRestingPairs();
    std::unordered_map<const RigidBody*, RestRecord> rest_;
    std::vector<int> island_;
    std::vector<char> islandReady_;  // per island root: every body of it has settled
    std::vector<int> touchStart_, touchList_;  // touches of each sim, in touch order

    std::vector<Collider*> colliders_;  // registration order; null where destroyed
    std::vector<RigidBody*> bodies_;    // registration order
    /// A body's mass properties as last computed and what they were computed from: its
    /// transform's change stamp, its mass and, per live collider, its registration order,
    /// version and transform's change stamp. Kept only for a body whose stamp held over a step.
    struct MassRecord {
        uint64_t stamp = 0;  // 0: none yet
        bool kept = false;   // the rest holds the last result for this stamp
        float mass = 0;
        std::vector<uint64_t> colliders;
        float invMass = 0, minExtent = 0;
        Vector3 localCenter, invInertiaLocal;
    };
    std::vector<MassRecord> massRecords_;  // by body, as bodies_
    /// For a body whose stamp held over a step: ComputeMassProperties, or the record's result
    /// when nothing it reads has changed since.
    void UpdateMassProperties(SimBody& sim, MassRecord& record);
    uint64_t nextOrder_ = 1;
    uint64_t bodyEpoch_ = 1;
    bool registryDirty_ = false;

    // Colliders by body and the static trees, from Refresh.
    bool classified_ = false;
    uint64_t classifiedHierarchy_ = 0, classifiedBodyEpoch_ = 0;
    std::vector<Collider*> bodyColliders_;  // every collider with a body, registration order
    std::unordered_map<const RigidBody*, std::vector<Collider*>> collidersOfBody_;
    std::vector<Collider*> statics_;  // registration order
    std::vector<uint64_t> staticOrders_;
    std::vector<int> solidItems_, triggerItems_;  // tree item -> index into statics_
    std::vector<Bounds> solidBoxes_, triggerBoxes_;
    BoundsTree solidTree_, triggerTree_;
    bool treesValid_ = false;
    uint64_t treesWatched_ = 0;
    std::vector<uint64_t> staticLiveStep_;
    std::vector<char> staticLive_;
    uint64_t stepId_ = 0;
    mutable std::vector<int> near_;
    struct Candidate {
        Collider* collider;
        bool liveKnown;  // a static (no body) found live by StaticLiveThisStep
    };
    std::vector<Candidate> candidates_;
    LiveKey liveKey_;
    uint64_t liveGeneration_ = 0;
    std::vector<int> nearStatics_;

    // Per step.
    std::vector<SimBody> sims_;
    std::vector<std::vector<Collider*>> spareColliderLists_;  // emptied lists of a former gather
    std::unordered_map<const RigidBody*, int> simIndex_;
    std::vector<SolverContact> contacts_;
    std::vector<Bounds> swept_;       // per sim, over the step
    std::vector<char> inFastPass_;    // per sim
    std::vector<int> substeps_;       // per sim, while the passes are planned
    std::vector<int> fastSims_;       // the fast pass's bodies still to spread from, while planned
    bool passFast_ = false;           // which pass the current sub-step runs
    std::vector<ShapeContact> scratch_;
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
