#pragma once
// Delivery of contact and trigger callbacks to the behaviours of a collider's object and of
// its body's object. Internal to platform/physics.
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

/// Calls fn(behaviour, other) on every active, enabled GameBehaviour of self's object and,
/// when it differs, of self's body's object, while the other collider is alive. Each call is
/// guarded; callbacks may destroy anything.
template <class C, class F>
void DeliverContact(C& self, const Ref<C>& other, const char* what, F&& fn) {
    Ref<SceneObject> targets[2] = {self.Owner(), nullptr};
    if (auto* body = self.AttachedRigidBody())
        if (body->Owner() != self.Owner()) targets[1] = body->Owner();
    for (const Ref<SceneObject>& target : targets) {
        SceneObject* object = target.Get();
        if (!object) continue;
        std::vector<Ref<GameBehaviour>> behaviours;
        for (const auto& c : object->Components())
            if (auto* mb = dynamic_cast<GameBehaviour*>(c.get())) behaviours.emplace_back(mb);
        for (const Ref<GameBehaviour>& ref : behaviours) {
            GameBehaviour* mb = ref.Get();
            C* o = other.Get();
            if (!mb || !o || !mb->IsActiveAndEnabled()) continue;
            Engine::Guard(what, mb, [&] { fn(*mb, *o); });
        }
    }
}

}  // namespace eng
