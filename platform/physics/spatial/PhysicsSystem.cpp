/*
 * Keeps the list of registered colliders and rigid bodies and answers spatial questions about
 * them. Colliders with no attached body go into two bounds trees, one for solids and one for
 * triggers, while colliders of a body are listed per body and, for stepping, get a proxy in a
 * dynamic tree per layer. A query first refreshes whatever has gone stale, then gathers candidates
 * in registration order, then tests exact shapes. Body pairs need the proxies synced before they
 * are moved or searched, and the pair list sorted afterwards. Scratch lists are shared between
 * calls, so a query must not start inside another.
 */
#include "platform/physics/spatial/PhysicsSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/RigidBody.h"

namespace eng {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// liveKnown: a static whose live flag the system's cache already checked.
bool Accepts(const Collider& c, int layerMask, bool hitTriggers, bool liveKnown) {
    if (!liveKnown && !c.IsLive()) return false;
    if (c.IsTrigger() && !hitTriggers) return false;
    return LayerMask(layerMask).Contains(c.Owner()->Layer());
}

// isStatic: a collider of the static trees as just classified, so it has no body.
void FillHit(Collider& c, bool isStatic, const Ray& ray, float distance, const Vector3& normal, RaycastHit& hit) {
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = &c;
    RigidBody* body = isStatic ? nullptr : c.AttachedRigidBody();
    hit.rigidbody = body;
    // A hit on a collider that has a body reports the body's transform, which may differ from the
    // collider's own.
    hit.transform = body ? body->GetTransform() : c.GetTransform();
}

// Sorts a short list by insertion, which keeps equal elements in their order, needs no buffer
// and costs one comparison per element for a list already in order. False for a long list,
// left as it was.
template <class T, class Less>
bool SortShort(std::vector<T>& list, Less less) {
    constexpr size_t kInsertionLimit = 16;
    if (list.size() > kInsertionLimit) return false;
    for (size_t i = 1; i < list.size(); ++i) {
        if (!less(list[i], list[i - 1])) continue;
        // The copy is needed because the shift overwrites slot i. For 1, 4, 6, 3 the last pass
        // lifts out 3, moves 6 and 4 one place right and drops 3 into slot 1.
        T moving = list[i];
        size_t j = i;
        for (; j > 0 && less(moving, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = moving;
    }
    return true;
}

// Nearest first, equal distances in the order found.
void SortByDistance(std::vector<RaycastHit>& hits) {
    auto nearer = [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; };
    // The fallback must be the stable sort, or ties would change order once a list passes 16 hits.
    if (!SortShort(hits, nearer)) std::stable_sort(hits.begin(), hits.end(), nearer);
}

// A NaN distance fails the first comparison and a zero direction the second. An infinite
// maxDistance passes, which allows unbounded rays.
bool ValidRay(const Ray& ray, float maxDistance) {
    return maxDistance > 0 && ray.direction.SqrMagnitude() > 0 && Finite(ray.origin) && Finite(ray.direction);
}

}  // namespace

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

// The slot is the collider's current index and changes when the list is compacted. The order
// number is never handed out again, so it serves as a lasting sort key and identity. Only the bare
// pointer is kept, so a collider must be unregistered before it is destroyed.
void PhysicsSystem::Register(Collider* collider) {
    collider->registrySlot_ = colliders_.size();
    collider->registryOrder_ = nextOrder_++;
    colliders_.push_back(collider);
    classified_ = false;
}

// Blanks the slot instead of erasing it, so the other colliders' slots stay right until Refresh
// compacts the list. The proxy goes at once, because the layer tree would otherwise still lead to
// this collider.
void PhysicsSystem::Unregister(Collider* collider) {
    if (collider->bodyProxy_ >= 0) RemoveBodyProxy(collider);
    // The pointer comparison keeps a collider that is not in the list from blanking another one's
    // slot.
    if (collider->registrySlot_ < colliders_.size() && colliders_[collider->registrySlot_] == collider)
        colliders_[collider->registrySlot_] = nullptr;
    registryDirty_ = true;
    classified_ = false;
}

void PhysicsSystem::Register(RigidBody* body) {
    bodies_.push_back(body);
    // massRecords_ runs parallel to bodies_, so both must grow and shrink at the same index.
    massRecords_.emplace_back();
    // A new epoch makes the next Refresh classify again, since colliders may now belong to a
    // different body or to none.
    ++bodyEpoch_;
}

void PhysicsSystem::Unregister(RigidBody* body) {
    const auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it != bodies_.end()) {
        // This comes before the erase from bodies_, which invalidates the iterator that the index
        // is computed from.
        massRecords_.erase(massRecords_.begin() + (it - bodies_.begin()));
        bodies_.erase(it);
    }
    rest_.erase(body);
    ++bodyEpoch_;
}

// Brings the registry, the classification and the trees up to date, in that order, as each stage
// reads the result of the one before. Classify would dereference the null slots if compaction did
// not come first. When nothing has changed, this costs a few comparisons.
void PhysicsSystem::Refresh() {
    if (registryDirty_) {
        // Erasing keeps the remaining order, so colliders_ stays sorted by registration.
        std::erase(colliders_, nullptr);
        for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->registrySlot_ = i;
        registryDirty_ = false;
    }
    if (!classified_ || classifiedHierarchy_ != Transform::HierarchyChangeCount() ||
        classifiedBodyEpoch_ != bodyEpoch_)
        Classify();
    if (!treesValid_)
        BuildTrees();
    else if (treesWatched_ != Transform::WatchedChangeCount())
        RefitTrees();
}

void PhysicsSystem::Classify() {
    std::vector<Collider*> statics;
    bodyColliders_.clear();
    // The lists are emptied but their entries kept, so their storage is reused. Entries still
    // empty after the loop are dropped below, which also removes bodies that no longer have
    // colliders.
    for (auto& [body, list] : collidersOfBody_) list.clear();
    for (Collider* c : colliders_) {
        if (RigidBody* body = c->AttachedRigidBody()) {
            bodyColliders_.push_back(c);
            collidersOfBody_[body].push_back(c);
            c->classifiedStatic_ = false;
            c->GetTransform()->SetWatched(false);
        } else {
            statics.push_back(c);
        }
    }
    std::erase_if(collidersOfBody_, [](const auto& entry) { return entry.second.empty(); });
    // Statics are marked in a second loop so that watching is switched on after every call that
    // switches it off, in case a transform carries both kinds.
    for (Collider* c : statics) {
        // A collider that has lost its body may still have a proxy from an earlier step and must
        // leave the body trees.
        if (c->bodyProxy_ >= 0) RemoveBodyProxy(c);
        c->classifiedStatic_ = true;
        c->GetTransform()->SetWatched(true);
    }
    std::vector<uint64_t> orders;
    for (Collider* c : statics) orders.push_back(c->registryOrder_);
    // Order numbers are compared rather than pointers, because a new collider can be allocated at
    // the address of a destroyed one. If the orders go from 3, 5, 9 to 3, 9, the trees are
    // rebuilt; if they are equal, the old list and trees stay.
    if (orders != staticOrders_) {
        statics_ = std::move(statics);
        staticOrders_ = std::move(orders);
        treesValid_ = false;
    }
    classified_ = true;
    classifiedHierarchy_ = Transform::HierarchyChangeCount();
    classifiedBodyEpoch_ = bodyEpoch_;
}

// A tree's item number is a position in its box list, and the item list maps that to an index in
// statics_. With statics solid, trigger, solid, solidItems_ is 0, 2 and triggerItems_ is 1, so
// solid item 1 means statics_[2].
void PhysicsSystem::BuildTrees() {
    solidItems_.clear();
    triggerItems_.clear();
    solidBoxes_.clear();
    triggerBoxes_.clear();
    for (size_t i = 0; i < statics_.size(); ++i) {
        const Collider* c = statics_[i];
        const Bounds& b = c->GetWorldShape().bounds;
        (c->IsTrigger() ? triggerItems_ : solidItems_).push_back(static_cast<int>(i));
        (c->IsTrigger() ? triggerBoxes_ : solidBoxes_).push_back(b);
    }
    solidTree_.Build(solidBoxes_);
    triggerTree_.Build(triggerBoxes_);
    // The live cache is indexed like statics_, so it has to be resized and cleared whenever that
    // list changes.
    staticLiveStep_.assign(statics_.size(), 0);
    staticLive_.assign(statics_.size(), 0);
    treesValid_ = true;
    treesWatched_ = Transform::WatchedChangeCount();
}

// Overwrites the boxes in place for statics that moved. Their number and order stay as built, so
// item numbers keep their meaning.
void PhysicsSystem::RefitTrees() {
    for (size_t i = 0; i < solidItems_.size(); ++i)
        solidBoxes_[i] = statics_[static_cast<size_t>(solidItems_[i])]->GetWorldShape().bounds;
    for (size_t i = 0; i < triggerItems_.size(); ++i)
        triggerBoxes_[i] = statics_[static_cast<size_t>(triggerItems_[i])]->GetWorldShape().bounds;
    solidTree_.Refit(solidBoxes_);
    triggerTree_.Refit(triggerBoxes_);
    treesWatched_ = Transform::WatchedChangeCount();
}

// Fills out with indices into statics_, not tree items. It neither refreshes the trees nor checks
// whether a collider is live, so both are up to the caller.
void PhysicsSystem::StaticsNear(const Bounds& box, bool solids, bool triggers, std::vector<int>& out) const {
    out.clear();
    near_.clear();
    if (solids) {
        solidTree_.Overlapping(box, near_);
        for (int item : near_) out.push_back(solidItems_[static_cast<size_t>(item)]);
    }
    if (triggers) {
        // Without this, solid item numbers would be looked up in triggerItems_ as well.
        near_.clear();
        triggerTree_.Overlapping(box, near_);
        for (int item : near_) out.push_back(triggerItems_[static_cast<size_t>(item)]);
    }
    // Merges the two groups back into registration order. Results from a single tree keep the
    // order the tree gave them.
    if (solids && triggers) std::sort(out.begin(), out.end());
}

// The collider must have a proxy. Its entry goes on the free list instead of being erased, so the
// indices held by other colliders stay valid.
void PhysicsSystem::RemoveBodyProxy(Collider* collider) {
    const int entry = collider->bodyProxy_;
    BodyProxy& proxy = proxies_[static_cast<size_t>(entry)];
    DynamicBoundsTree& tree = bodyTrees_[static_cast<size_t>(proxy.layer)];
    tree.Remove(proxy.leaf);
    // A cleared bit lets PairsNear skip the empty tree.
    if (tree.Count() == 0) filledTrees_ &= ~(uint64_t{1} << proxy.layer);
    // The reset must follow the tree removal, which still needs the leaf and layer.
    proxy = BodyProxy{};
    freeProxies_.push_back(entry);
    collider->bodyProxy_ = -1;
}

// Proxies outlive a step, so this inserts only missing ones and stamps the rest with the current
// step, body index and collider slot. A proxy whose collider is not in sims_ keeps its old stamp,
// and PairsNear ignores it.
void PhysicsSystem::SyncBodyProxies() {
    // A tree per layer, and one for objects on a number that is no layer.
    if (bodyTrees_.empty()) bodyTrees_.resize(LayerMask::kLayerCount + 1);
    for (size_t i = 0; i < sims_.size(); ++i) {
        const std::vector<Collider*>& list = sims_[i].colliders;
        for (size_t k = 0; k < list.size(); ++k) {
            Collider* c = list[k];
            int layer = c->Owner()->Layer();
            if (layer < 0 || layer >= LayerMask::kLayerCount) layer = LayerMask::kLayerCount;
            // After a layer change the proxy is removed here and the next test inserts a new one
            // in the right tree.
            if (c->bodyProxy_ >= 0 && proxies_[static_cast<size_t>(c->bodyProxy_)].layer != layer) RemoveBodyProxy(c);
            if (c->bodyProxy_ < 0) {
                if (freeProxies_.empty()) {
                    c->bodyProxy_ = static_cast<int>(proxies_.size());
                    proxies_.emplace_back();
                } else {
                    c->bodyProxy_ = freeProxies_.back();
                    freeProxies_.pop_back();
                }
                BodyProxy& fresh = proxies_[static_cast<size_t>(c->bodyProxy_)];
                fresh.collider = c;
                fresh.layer = layer;
                fresh.leaf = bodyTrees_[static_cast<size_t>(layer)].Insert(c->GetWorldShape().bounds, c->bodyProxy_);
                // One bit per tree, so the layer count must stay below 64.
                filledTrees_ |= uint64_t{1} << layer;
            }
            BodyProxy& proxy = proxies_[static_cast<size_t>(c->bodyProxy_)];
            proxy.step = stepId_;
            proxy.sim = static_cast<int>(i);
            proxy.slot = static_cast<int>(k);
        }
    }
}

// Needs SyncBodyProxies first, since it indexes proxies_ without checking that a collider has one.
void PhysicsSystem::MoveBodyProxies(float h) {
    for (size_t i = 0; i < sims_.size(); ++i) {
        if (!InPass(i)) continue;
        const SimBody& s = sims_[i];
        // Displacement over h: a velocity of 10 along x with h at 0.02 gives 0.2.
        const Vector3 motion = s.v * h;
        for (Collider* c : s.colliders) {
            BodyProxy& proxy = proxies_[static_cast<size_t>(c->bodyProxy_)];
            // The box follows the transform's stamp and the collider's version.
            const uint64_t stamp = c->GetTransform()->ChangeStamp();
            if (proxy.movedStamp == stamp && proxy.movedVersion == c->version_) continue;
            proxy.movedStamp = stamp;
            proxy.movedVersion = c->version_;
            bodyTrees_[static_cast<size_t>(proxy.layer)].Move(proxy.leaf, c->GetWorldShape().bounds, motion);
        }
    }
}

// Adds the colliders of other bodies near the box as pairs, lower body index first. Body 5 slot 0
// finding body 2 slot 1 and the reverse search both yield 2, 1, 5, 0, so SortPairs can drop the
// repeat.
void PhysicsSystem::PairsNear(const Bounds& box, int layer, int sim, int slot, bool solidOnly) {
    // The extra tree for objects outside the layer range is searched whatever the layer.
    const uint64_t meets = Physics::CollidingLayers(layer) | uint64_t{1} << LayerMask::kLayerCount;
    // Visits set bits from the lowest, clearing each in turn: binary 10010 visits trees 1 and 4.
    for (uint64_t left = meets & filledTrees_; left != 0; left &= left - 1) {
        const DynamicBoundsTree& tree = bodyTrees_[static_cast<size_t>(std::countr_zero(left))];
        tree.Query(box, [&](int leaf) {
            const BodyProxy& proxy = proxies_[static_cast<size_t>(tree.Item(leaf))];
            if (proxy.step != stepId_ || proxy.sim == sim || !InPass(static_cast<size_t>(proxy.sim))) return;
            if (solidOnly && proxy.collider->IsTrigger()) return;
            if (sim < proxy.sim)
                bodyPairs_.push_back({sim, slot, proxy.sim, proxy.slot});
            else
                bodyPairs_.push_back({proxy.sim, proxy.slot, sim, slot});
        });
    }
}

// Sorting puts duplicates side by side, as unique requires, and makes the order independent of how
// the trees were walked.
void PhysicsSystem::SortPairs() {
    std::sort(bodyPairs_.begin(), bodyPairs_.end());
    bodyPairs_.erase(std::unique(bodyPairs_.begin(), bodyPairs_.end()), bodyPairs_.end());
}

void PhysicsSystem::SyncLiveKey() {
    // Whether a collider is live changes only with an object's active flag, the hierarchy or a
    // behaviour's enabled flag.
    const LiveKey key = LiveKey::Now();
    if (!(key == liveKey_)) {
        liveKey_ = key;
        // Outdates every cached live flag at once without touching the arrays.
        ++liveGeneration_;
    }
}

bool PhysicsSystem::StaticLiveThisStep(int index) {
    SyncLiveKey();
    return StaticLiveSynced(index);
}

// Expects SyncLiveKey to have run. With the generation at 7, an entry stamped 6 asks the collider
// once and is restamped, and later calls read the stored flag.
bool PhysicsSystem::StaticLiveSynced(int index) {
    size_t i = static_cast<size_t>(index);
    if (staticLiveStep_[i] != liveGeneration_) {
        staticLiveStep_[i] = liveGeneration_;
        staticLive_[i] = statics_[i]->IsLive() ? 1 : 0;
    }
    return staticLive_[i] != 0;
}

// Either ray or box must be given; box is dereferenced when ray is null. Statics are narrowed by
// the trees and already checked for being live, while body colliders are all added untested, so
// callers still have to check their bounds and live state.
void PhysicsSystem::QueryCandidates(const Ray* ray, float maxDistance, const Bounds* box, bool hitTriggers) {
    Refresh();
    candidates_.clear();
    SyncLiveKey();  // nothing runs between here and the last candidate that could change it
    std::vector<int>& found = near_;
    auto take = [&](const BoundsTree& tree, const std::vector<int>& items) {
        found.clear();
        if (ray)
            tree.AlongRay(*ray, maxDistance, found);
        else
            tree.Overlapping(*box, found);
        for (int item : found) {
            const int index = items[static_cast<size_t>(item)];
            if (StaticLiveSynced(index)) candidates_.push_back({statics_[static_cast<size_t>(index)], true});
        }
    };
    take(solidTree_, solidItems_);
    if (hitTriggers) take(triggerTree_, triggerItems_);
    for (Collider* c : bodyColliders_) candidates_.push_back({c, false});
    auto earlier = [](const Candidate& a, const Candidate& b) {
        return a.collider->registryOrder_ < b.collider->registryOrder_;
    };
    // Order numbers are unique, so an unstable sort still gives one fixed result.
    if (!SortShort(candidates_, earlier)) std::sort(candidates_.begin(), candidates_.end(), earlier);
}

// The search limit starts at maxDistance and shrinks with each hit, so later colliders are often
// rejected by their box alone. The hit pointer may be null when only a yes or no is wanted.
bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit) {
    if (!ValidRay(ray, maxDistance)) return false;
    QueryCandidates(&ray, maxDistance, nullptr, hitTriggers);
    float best = maxDistance;
    Collider* bestCollider = nullptr;
    bool bestStatic = false;
    Vector3 bestNormal;
    for (const Candidate& candidate : candidates_) {
        Collider* c = candidate.collider;
        if (!Accepts(*c, layerMask, hitTriggers, candidate.liveKnown)) continue;
        const WorldShape& s = c->GetWorldShape();
        float enter;
        if (!s.bounds.IntersectRay(ray, enter) || enter > best) continue;
        float distance;
        Vector3 normal;
        if (!RaycastShape(s, ray, best, distance, normal)) continue;
        // The first hit counts even at exactly maxDistance; later ones must be strictly nearer.
        // With hits at 4, 4 and 3 in registration order, the second is refused and the third wins,
        // so ties go to the earlier collider.
        if (bestCollider && distance >= best) continue;
        best = distance;
        bestCollider = c;
        bestStatic = candidate.liveKnown;
        bestNormal = normal;
    }
    if (!bestCollider) return false;
    if (hit) FillHit(*bestCollider, bestStatic, ray, best, bestNormal, *hit);
    return true;
}

// Gives at most one hit per collider. The limit stays at maxDistance throughout, and the stable
// sort leaves equal distances in registration order.
void PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers,
                               std::vector<RaycastHit>& out) {
    out.clear();
    if (!ValidRay(ray, maxDistance)) return;
    QueryCandidates(&ray, maxDistance, nullptr, hitTriggers);
    for (const Candidate& candidate : candidates_) {
        Collider* c = candidate.collider;
        if (!Accepts(*c, layerMask, hitTriggers, candidate.liveKnown)) continue;
        const WorldShape& s = c->GetWorldShape();
        float enter;
        if (!s.bounds.IntersectRay(ray, enter) || enter > maxDistance) continue;
        float distance;
        Vector3 normal;
        if (!RaycastShape(s, ray, maxDistance, distance, normal)) continue;
        RaycastHit hit;
        FillHit(*c, candidate.liveKnown, ray, distance, normal, hit);
        if (out.capacity() == 0) out.reserve(candidates_.size());  // one allocation for a fresh list
        out.push_back(hit);
    }
    SortByDistance(out);
}

void PhysicsSystem::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                  std::vector<Collider*>& out) {
    out.clear();
    // Written as a negation so that a NaN radius is refused too. A radius of zero is allowed.
    if (!(radius >= 0) || !Finite(center)) return;
    WorldShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    sphere.radius = radius;
    // Must follow the kind, centre and radius, as the box is derived from them.
    sphere.ComputeBounds();
    QueryCandidates(nullptr, 0, &sphere.bounds, hitTriggers);
    for (const Candidate& candidate : candidates_) {
        Collider* c = candidate.collider;
        if (!Accepts(*c, layerMask, hitTriggers, candidate.liveKnown)) continue;
        const WorldShape& s = c->GetWorldShape();
        if (!s.bounds.Intersects(sphere.bounds)) continue;
        if (ShapesOverlap(sphere, s)) out.push_back(c);
    }
}

// Computes the centre afresh in a temporary SimBody from the colliders that are live now. Refresh
// comes first because the per-body lists may still name unregistered colliders. A body without
// colliders goes on with an empty list.
Vector3 PhysicsSystem::WorldCenterOfMass(const RigidBody& body) {
    Refresh();
    SimBody sim;
    sim.body = const_cast<RigidBody*>(&body);
    sim.position = body.GetTransform()->Position();
    sim.rotation = body.GetTransform()->Rotation();
    auto it = collidersOfBody_.find(&body);
    if (it != collidersOfBody_.end())
        for (Collider* c : it->second)
            if (c->IsLive()) sim.colliders.push_back(c);
    ComputeMassProperties(sim);
    return sim.Center();
}

}  // namespace eng
