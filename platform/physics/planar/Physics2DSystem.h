#pragma once
// The 2D layer of one engine: the registry of 2D colliders and bodies and the fixed step,
// which moves the bodies (parents first) and then raises OnTriggerEnter2D / OnTriggerExit2D
// for pairs with a trigger and at least one body that began or stopped overlapping. A pair
// also ends, with an exit, when a collider is disabled or deactivated. Events go to the
// active, enabled GameBehaviours of the collider's object and, when it differs, its body's
// object, on both sides. Created by the first 2D collider or body.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

class Collider2D;
class RigidBody2D;

class Physics2DSystem : public EngineSystem {
public:
    static constexpr int kOrder = kPhysics2DOrder;
    /// An empty 2D world.
    Physics2DSystem();
    /// Forgets the registry (colliders die before systems).
    ~Physics2DSystem() override;

    /// Moves the bodies, then raises the trigger events.
    void FixedStep(float dt) override;

    /// Called by the constructors of 2D colliders and bodies.
    void Register(Collider2D* collider);
    void Register(RigidBody2D* body);

    /// Calls fn for every live collider in creation order.
    template <class F> void ForEachLive(F&& fn) {
        for (size_t i = 0; i < colliders_.size(); ++i) {
            const Entry<Collider2D>& e = colliders_[i];
            if (Object::Resolve(e.handle) && IsLive(*e.ptr)) fn(*e.ptr);
        }
    }

private:
    template <class T> struct Entry {
        uint64_t handle;
        T* ptr;
    };
    struct PairKey {
        uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    struct Pair {
        Ref<Collider2D> first, second;
    };

    static bool IsLive(const Collider2D& c);
    void Prune();
    void MoveBodies(float dt);
    void UpdateTriggers();

    std::vector<Entry<Collider2D>> colliders_;
    std::vector<Entry<RigidBody2D>> bodies_;
    size_t pruneAt_ = 256;
    std::vector<PairKey> order_;
    std::unordered_map<PairKey, Pair, PairHash> pairs_;
};

}  // namespace eng
