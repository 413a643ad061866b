// Resting bodies of PhysicsSystem: when settled bodies come to rest and what wakes them.
#include <numeric>

#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/PhysicsSystem.h"
#include "platform/physics/spatial/RigidBody.h"

namespace eng {

// Condenses the collider list into one number: the count, then each collider's registry order,
// version and transform stamp. Multiplying before each mix makes the order of the list matter too.
uint64_t PhysicsSystem::ColliderSignature(const SimBody& sim) {
    uint64_t signature = sim.colliders.size();
    for (const Collider* c : sim.colliders)
        signature = (signature * 0x100000001B3ull) ^ (c->registryOrder_ << 20) ^ c->version_ ^
                    (c->GetTransform()->ChangeStamp() << 40);
    return signature;
}

// True while nothing the rest depended on has changed: the body's own pose, its colliders, gravity
// and every recorded contact. A support that vanished, became a trigger, moved, changed layer or
// belongs to an active dynamic body ends the rest.
bool PhysicsSystem::StillSettled(const SimBody& sim, const RestRecord& record) const {
    if (sim.body->GetTransform()->ChangeStamp() != record.stamp) return false;
    if (ColliderSignature(sim) != record.colliders) return false;
    Vector3 g = Physics::Gravity();
    if (g.x != record.gravity.x || g.y != record.gravity.y || g.z != record.gravity.z) return false;
    for (const RestContact& contact : record.contacts) {
        const Collider* own = contact.own.Get();
        const Collider* other = contact.other.Get();
        if (!own || !other || !own->IsLive() || !other->IsLive() || other->IsTrigger()) return false;
        if (other->GetTransform()->ChangeStamp() != contact.otherStamp || other->version_ != contact.otherVersion)
            return false;
        if (!Physics::LayersCollide(own->Owner()->Layer(), other->Owner()->Layer())) return false;
        const RigidBody* body = other->AttachedRigidBody();
        // A dynamic support must itself be asleep or at rest, since an active one may move away.
        // This check is what lets waking spread from body to body in WakeSettled.
        if (body && !body->isKinematic_ && !body->sleeping_ && !body->resting_) return false;
    }
    return true;
}

void PhysicsSystem::WakeSettled() {
    // Waking one body may wake the bodies resting on it: repeat until nothing changes.
    for (bool woke = true; woke;) {
        woke = false;
        for (const SimBody& sim : sims_) {
            RigidBody& rb = *sim.body;
            if (!rb.resting_) continue;
            auto it = rest_.find(&rb);
            // A body also wakes when it has no record to compare with, or when it was made
            // kinematic while resting.
            if (it != rest_.end() && !rb.isKinematic_ && StillSettled(sim, it->second)) continue;
            // The outer loop ends only if EndRest clears resting_; each repeat then has fewer
            // resting bodies left to test.
            rb.EndRest();
            woke = true;
        }
    }
    std::erase_if(rest_, [](const auto& entry) { return !entry.first->resting_; });
}

// Follows parents to the island's root and points each visited entry at its grandparent on the
// way, which shortens later walks. With links 0 to 1 to 2 to 3, a call for 0 links 0 to 2 and
// returns 3.
int PhysicsSystem::IslandRoot(int sim) {
    while (island_[static_cast<size_t>(sim)] != sim) {
        int up = island_[static_cast<size_t>(island_[static_cast<size_t>(sim)])];
        island_[static_cast<size_t>(sim)] = up;
        sim = up;
    }
    return sim;
}

void PhysicsSystem::UpdateRest(float dt) {
    const size_t n = sims_.size();
    bool anySettled = false;  // an awake body settled for long enough
    for (SimBody& s : sims_) {
        RigidBody& rb = *s.body;
        // Remembered for the next Gather, which takes a different stamp on a kinematic body as a
        // move made outside the step.
        rb.stepStamp_ = rb.GetTransform()->ChangeStamp();
        if (!s.awake) continue;
        bool settled = s.v.SqrMagnitude() < RigidBody::kRestSpeed * RigidBody::kRestSpeed &&
                       s.w.SqrMagnitude() < RigidBody::kRestSpin * RigidBody::kRestSpin;
        // A single step above either threshold starts the count again from zero, so the delay must
        // pass without a break.
        rb.restTime_ = settled ? rb.restTime_ + dt : 0;
        anySettled = anySettled || rb.restTime_ >= RigidBody::kRestDelay;
    }
    // Only an awake body settled for long enough can come to rest.
    if (!anySettled) return;
    // Bodies touching each other form an island; an island rests only when all of it has settled.
    island_.resize(n);
    std::iota(island_.begin(), island_.end(), 0);
    // Statics have index -1 and join nothing; otherwise one floor would tie all the bodies
    // standing on it into a single island.
    for (const TouchRecord& r : touches_)
        if (r.simA >= 0 && r.simB >= 0) island_[static_cast<size_t>(IslandRoot(r.simA))] = IslandRoot(r.simB);
    std::vector<char>& ready = islandReady_;
    ready.assign(n, 1);
    for (size_t k = 0; k < n; ++k) {
        const SimBody& s = sims_[k];
        const RigidBody& rb = *s.body;
        bool settled;
        if (s.kinematic)
            settled = !s.kinematicMoves;
        else if (s.awake)
            settled = rb.restTime_ >= RigidBody::kRestDelay;
        else
            settled = rb.sleeping_ || rb.resting_;  // not woken during this step
        // One unsettled member marks the root, which holds back the whole island.
        if (!settled) ready[static_cast<size_t>(IslandRoot(static_cast<int>(k)))] = 0;
    }
    // The touches of each body, in touch order.
    touchStart_.assign(n + 1, 0);
    for (const TouchRecord& r : touches_) {
        if (r.simA >= 0) ++touchStart_[static_cast<size_t>(r.simA) + 1];
        if (r.simB >= 0 && r.simB != r.simA) ++touchStart_[static_cast<size_t>(r.simB) + 1];
    }
    // Running totals turn the counts into ranges: touches (0, 1) and (1, static) among three
    // bodies give 0, 1, 3, 3, so body 1 owns entries 1 and 2.
    std::partial_sum(touchStart_.begin(), touchStart_.end(), touchStart_.begin());
    touchList_.resize(static_cast<size_t>(touchStart_[n]));
    {
        // A separate write cursor for each body, so touchStart_ keeps the range starts for the
        // loop below.
        std::vector<int> fill(touchStart_.begin(), touchStart_.end() - 1);
        for (size_t t = 0; t < touches_.size(); ++t) {
            const TouchRecord& r = touches_[t];
            if (r.simA >= 0) touchList_[static_cast<size_t>(fill[static_cast<size_t>(r.simA)]++)] = static_cast<int>(t);
            if (r.simB >= 0 && r.simB != r.simA)
                touchList_[static_cast<size_t>(fill[static_cast<size_t>(r.simB)]++)] = static_cast<int>(t);
        }
    }
    for (size_t k = 0; k < n; ++k) {
        SimBody& s = sims_[k];
        if (!s.awake || !ready[static_cast<size_t>(IslandRoot(static_cast<int>(k)))]) continue;
        RigidBody& rb = *s.body;
        rb.resting_ = true;
        // WriteBack has already stored this step's velocities, so the body is cleared here as well
        // as its SimBody.
        rb.velocity_ = rb.angularVelocity_ = Vector3::Zero();
        s.v = s.w = Vector3::Zero();
        RestRecord& record = rest_[&rb];
        // Taken after the step's last pose write; an earlier stamp would make the body's own
        // motion look like a change and wake it.
        record.stamp = rb.GetTransform()->ChangeStamp();
        record.colliders = ColliderSignature(s);
        record.gravity = Physics::Gravity();
        record.contacts.clear();
        for (int t = touchStart_[k]; t < touchStart_[k + 1]; ++t) {
            const TouchRecord& r = touches_[static_cast<size_t>(touchList_[static_cast<size_t>(t)])];
            bool first = r.simA == static_cast<int>(k);
            Collider* own = (first ? r.first : r.second).Get();
            Collider* other = (first ? r.second : r.first).Get();
            if (!own || !other) continue;
            record.contacts.push_back(
                {KeyOf(own, other), own, other, other->GetTransform()->ChangeStamp(), other->version_});
        }
    }
}

// A step tests contacts from the awake side, so a resting body's pairs can be missing from
// touches_. Adding them here keeps a body that wakes from raising OnContact again for a support it
// never left.
void PhysicsSystem::CarryRestingPairs() {
    for (const auto& [body, record] : rest_) {
        if (!body->resting_) continue;
        for (const RestContact& contact : record.contacts) wasTouching_.insert(contact.key);
    }
}

}  // namespace eng
