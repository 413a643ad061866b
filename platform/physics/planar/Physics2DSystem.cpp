/*
 * Keeps the registry of 2D colliders and bodies and advances them by fixed steps. A step drops
 * dead entries, moves the bodies, then compares the trigger pairs overlapping now with those
 * stored by the last step and raises an enter or exit event for each difference. The order
 * matters: moving relies on the pruned list, and the overlap test has to see the moved transforms.
 */
#include "platform/physics/planar/Physics2DSystem.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/planar/Collider2D.h"
#include "platform/physics/spatial/ContactDelivery.h"
#include "platform/physics/planar/Physics2D.h"
#include "platform/physics/planar/RigidBody2D.h"

namespace eng {

Physics2DSystem::Physics2DSystem() = default;
Physics2DSystem::~Physics2DSystem() = default;

bool Physics2DSystem::IsLive(const Collider2D& c) { return c.IsLive(); }

void Physics2DSystem::Register(Collider2D* collider) {
    colliders_.push_back({collider->GetHandle(), collider});
    // The limit grows with the survivors, so the cost of pruning stays spread over many
    // registrations: 300 entries left give a next limit of 2 * 300 + 256 = 856.
    if (colliders_.size() + bodies_.size() >= pruneAt_) {
        Prune();
        pruneAt_ = 2 * (colliders_.size() + bodies_.size()) + 256;
    }
}

void Physics2DSystem::Register(RigidBody2D* body) { bodies_.push_back({body->GetHandle(), body}); }

// An entry's pointer may dangle once its object is gone, so the handle decides. Erasing keeps the
// survivors in order, on which ForEachLive's creation order rests.
void Physics2DSystem::Prune() {
    std::erase_if(colliders_, [](const Entry<Collider2D>& e) { return Object::Resolve(e.handle) == nullptr; });
    std::erase_if(bodies_, [](const Entry<RigidBody2D>& e) { return Object::Resolve(e.handle) == nullptr; });
}

void Physics2DSystem::FixedStep(float dt) {
    // The negated test also turns away NaN, which dt <= 0 would let through.
    if (!(dt > 0)) return;
    Prune();
    MoveBodies(dt);
    UpdateTriggers();
}

void Physics2DSystem::MoveBodies(float dt) {
    struct Moving {
        RigidBody2D* body;
        int depth;
    };
    std::vector<Moving> moving;
    for (const Entry<RigidBody2D>& e : bodies_) {
        RigidBody2D* b = e.ptr;
        if (b->bodyType_ == BodyType2D::Static || !b->Owner()->ActiveInHierarchy()) continue;
        int depth = 0;
        for (Transform* t = b->GetTransform()->Parent(); t; t = t->Parent()) ++depth;
        moving.push_back({b, depth});
    }
    // A parent moves first and carries its children, which then add their own step to the carried
    // pose. The stable sort keeps registration order among bodies of equal depth.
    std::stable_sort(moving.begin(), moving.end(), [](const Moving& a, const Moving& b) { return a.depth < b.depth; });
    Vector2 g = Physics2D::Gravity();
    for (const Moving& m : moving) {
        RigidBody2D& b = *m.body;
        // Velocity changes before position, so gravity acts within the same step: from rest with
        // the default gravity, scale 1 and dt 0.02, velocity.y becomes -0.1962 and the body drops
        // 0.003924.
        if (b.bodyType_ == BodyType2D::Dynamic) b.velocity_ += g * (b.gravityScale_ * dt);
        Transform* t = b.GetTransform();
        if (b.velocity_.SqrMagnitude() > 0) t->SetPosition(t->Position() + Vector3(b.velocity_ * dt));
        if (b.angularVelocity_ != 0)
            t->SetRotation(Quaternion::AngleAxis(b.angularVelocity_ * dt, Vector3::Forward()) * t->Rotation());
    }
}

void Physics2DSystem::UpdateTriggers() {
    struct Live {
        Collider2D* collider;
        RigidBody2D* body;
        WorldShape2D shape;
    };
    // Body and outline are looked up once per collider, because the loop below visits every pair.
    std::vector<Live> live;
    ForEachLive([&](Collider2D& c) { live.push_back({&c, c.AttachedRigidBody(), c.GetWorldShape()}); });

    std::vector<PairKey> order;
    std::unordered_map<PairKey, Pair, PairHash> pairs;
    for (size_t i = 0; i < live.size(); ++i) {
        const Live& a = live[i];
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Live& b = live[j];
            if (!a.body && !b.body) continue;
            // At least one body exists here, so equality means both colliders belong to the same
            // body; these raise no events between themselves.
            if (a.body == b.body) continue;
            if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) continue;
            if (!ShapesOverlap2D(a.shape, b.shape)) continue;
            uint64_t ha = a.collider->GetHandle(), hb = b.collider->GetHandle();
            // Ordering the handles gives a pair the same key whichever collider comes first.
            PairKey key = ha < hb ? PairKey{ha, hb} : PairKey{hb, ha};
            order.push_back(key);
            pairs[key] = Pair{a.collider, b.collider};
        }
    }

    std::vector<Pair> enters, exits;
    // Events follow the order vectors, since iterating an unordered_map has no set order. The
    // exits must be copied out before pairs_ is replaced.
    for (const PairKey& key : order)
        if (!pairs_.contains(key)) enters.push_back(pairs[key]);
    for (const PairKey& key : order_)
        if (!pairs.contains(key)) exits.push_back(pairs_[key]);
    order_ = std::move(order);
    pairs_ = std::move(pairs);

    auto raise = [](const Pair& p, const char* what, bool enter) {
        auto call = [enter](GameBehaviour& m, Collider2D& other) {
            if (enter)
                m.OnTriggerEnter2D(other);
            else
                m.OnTriggerExit2D(other);
        };
        // Each side is resolved just before its own delivery, because an earlier handler may have
        // destroyed the collider.
        if (Collider2D* a = p.first.Get()) DeliverContact(*a, p.second, what, call);
        if (Collider2D* b = p.second.Get()) DeliverContact(*b, p.first, what, call);
    };
    for (const Pair& p : enters) raise(p, "OnTriggerEnter2D", true);
    for (const Pair& p : exits) raise(p, "OnTriggerExit2D", false);
}

}  // namespace eng
