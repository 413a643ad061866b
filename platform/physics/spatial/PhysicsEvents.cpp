// Contact and trigger events of PhysicsSystem, raised at the end of each fixed step.
#include "platform/physics/spatial/ContactDelivery.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/spatial/PhysicsSystem.h"
#include "platform/physics/spatial/RigidBody.h"

namespace eng {

// Puts the smaller handle first, so a pair has one key whichever collider comes first: handles 9
// and 4 give {4, 9} both ways.
PhysicsSystem::PairKey PhysicsSystem::KeyOf(const Collider* a, const Collider* b) {
    uint64_t ha = a->GetHandle(), hb = b->GetHandle();
    return ha < hb ? PairKey{ha, hb} : PairKey{hb, ha};
}

// Finds what began or ended by comparing this step's pairs with the last step's, then moves this
// step's pairs into the "was" containers, and only then runs callbacks. The lists are complete
// before any callback can change the scene.
void PhysicsSystem::RaiseEvents() {
    std::vector<size_t> entered;
    for (size_t i = 0; i < touches_.size(); ++i) {
        const TouchRecord& r = touches_[i];
        // A collider may be gone by now, which leaves its reference empty; KeyOf needs both.
        if (!r.first || !r.second) continue;
        if (!wasTouching_.contains(KeyOf(r.first.Get(), r.second.Get()))) entered.push_back(i);
    }
    // The old set has served its comparison above and is rebuilt from this step's touches, plus
    // the pairs that resting bodies still hold.
    wasTouching_.clear();
    for (const auto& [key, index] : touchIndex_) wasTouching_.insert(key);
    CarryRestingPairs();

    std::vector<TriggerRecord> triggerEnters, triggerExits;
    // Walks the order list, not the map, so events come in the order in which the pairs were
    // found.
    for (const PairKey& key : triggerOrder_)
        if (!wasTriggering_.contains(key)) triggerEnters.push_back(triggers_[key]);
    for (const PairKey& key : wasTriggerOrder_) {
        if (triggers_.contains(key)) continue;
        const TriggerRecord& r = wasTriggering_[key];
        // Only a real separation: a disabled or destroyed collider leaves without an exit.
        if (r.first && r.second && r.first->IsLive() && r.second->IsLive()) triggerExits.push_back(r);
    }
    // This step's pairs become the last step's; the next step clears what is swapped out.
    wasTriggerOrder_.swap(triggerOrder_);
    wasTriggering_.swap(triggers_);

    // Records stay untouched while callbacks run: only the next step clears them.
    for (size_t i : entered) RaiseCollision(touches_[i]);
    for (const TriggerRecord& r : triggerEnters) {
        if (Collider* a = r.first.Get())
            DeliverContact(*a, r.second, "OnTriggerEnter", [](GameBehaviour& m, Collider& o) { m.OnTriggerEnter(o); });
        if (Collider* b = r.second.Get())
            DeliverContact(*b, r.first, "OnTriggerEnter", [](GameBehaviour& m, Collider& o) { m.OnTriggerEnter(o); });
    }
    for (const TriggerRecord& r : triggerExits) {
        if (Collider* a = r.first.Get())
            DeliverContact(*a, r.second, "OnTriggerExit", [](GameBehaviour& m, Collider& o) { m.OnTriggerExit(o); });
        if (Collider* b = r.second.Get())
            DeliverContact(*b, r.first, "OnTriggerExit", [](GameBehaviour& m, Collider& o) { m.OnTriggerExit(o); });
    }
}

void PhysicsSystem::RaiseCollision(const TouchRecord& record) {
    // Contact data is stored as the first collider sees it. The sign turns it round for the
    // second: a normal of (0, 1, 0) becomes (0, -1, 0), and velocity and impulse flip too.
    auto build = [&](Collider& self, Collider& other, float sign) {
        Collision c;
        c.collider = &other;
        RigidBody* body = other.AttachedRigidBody();
        c.rigidbody = body;
        c.object = other.Owner();
        c.transform = body ? body->GetTransform() : other.GetTransform();
        for (const ShapeContact& sc : record.contacts)
            c.contacts.push_back({sc.point, sc.normal * sign, sc.separation, &self, &other});
        c.relativeVelocity = record.relativeVelocity * sign;
        c.impulse = record.impulse * sign;
        return c;
    };
    for (int side = 0; side < 2; ++side) {
        Collider* self = (side == 0 ? record.first : record.second).Get();
        Collider* other = (side == 0 ? record.second : record.first).Get();
        // Tested again for each side, because the callbacks of the first side may have destroyed
        // either collider.
        if (!self || !other) return;
        Collision collision = build(*self, *other, side == 0 ? 1.0f : -1.0f);
        DeliverContact(*self, side == 0 ? record.second : record.first, "OnContact",
                  [&](GameBehaviour& m, Collider&) { m.OnContact(collision); });
    }
}

}  // namespace eng
