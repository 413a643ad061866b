#pragma once
// Delivery of contact and trigger callbacks to the behaviours of a collider's object and of
// its body's object. Internal to platform/physics.
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace eng {

/// Calls fn(behaviour, other) on every active, enabled MonoBehaviour of self's object and,
/// when it differs, of self's body's object, while the other collider is alive. Each call is
/// guarded; callbacks may destroy anything.
template <class C, class F>
void DeliverContact(C& self, const Ref<C>& other, const char* what, F&& fn) {
    Ref<GameObject> targets[2] = {self.gameObject(), nullptr};
    if (auto* body = self.attachedRigidbody())
        if (body->gameObject() != self.gameObject()) targets[1] = body->gameObject();
    for (const Ref<GameObject>& target : targets) {
        GameObject* go = target.Get();
        if (!go) continue;
        std::vector<Ref<MonoBehaviour>> behaviours;
        for (const auto& c : go->components())
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) behaviours.emplace_back(mb);
        for (const Ref<MonoBehaviour>& ref : behaviours) {
            MonoBehaviour* mb = ref.Get();
            C* o = other.Get();
            if (!mb || !o || !mb->isActiveAndEnabled()) continue;
            Engine::Guard(what, mb, [&] { fn(*mb, *o); });
        }
    }
}

}  // namespace eng
