#pragma once
// Sends one UI event to the handlers of an object (or the first handling object up its parents).
// A handler counts when its component is active and enabled. Each call is guarded: an exception
// is logged and the next handler runs. These are also the synthetic events for code and tests.
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"
#include "platform/ui/events/PointerHandlers.h"

namespace eng {

class PointerEvents {
public:
    template <class H> using Method = void (H::*)(PointerEventData&);

    /// True when the object has an active, enabled component implementing H.
    template <class H> static bool CanHandle(const SceneObject* object) {
        if (!object || !object->ActiveInHierarchy()) return false;
        for (auto& c : object->Components())
            if (dynamic_cast<H*>(c.get()) && IsLive(c.get())) return true;
        return false;
    }

    /// Calls the method on every live H of the object, in component order; true when any ran.
    template <class H> static bool Execute(SceneObject* object, PointerEventData& data, Method<H> method) {
        if (!CanHandle<H>(object)) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : object->Components())
            if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
        bool ran = false;
        for (auto& r : targets) {
            Component* c = r.Get();
            H* h = c ? dynamic_cast<H*>(c) : nullptr;
            if (!h || !IsLive(c)) continue;
            ran = true;
            Engine::Guard("UI event", c, [&] { (h->*method)(data); });
        }
        return ran;
    }

    /// The object itself or its nearest ancestor that can handle H, or null.
    template <class H> static SceneObject* GetEventHandler(SceneObject* object) {
        for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
            if (CanHandle<H>(t->Owner())) return t->Owner();
        return nullptr;
    }

    /// Execute on GetEventHandler<H>(go); returns the object that handled it, or null.
    template <class H> static SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& data, Method<H> method) {
        SceneObject* target = GetEventHandler<H>(object);
        if (target) Execute<H>(target, data, method);
        return target;
    }

    /// A synthetic click on the object's own click handlers (no parent walk); true when any ran.
    static bool Click(SceneObject* object);
    /// Synthetic pointer-enter, pointer-down then pointer-up on the object, with one fresh pointer.
    static void EnterDownUp(SceneObject* object);
    /// A synthetic pointer-down on the object.
    static void Down(SceneObject* object);
    /// A synthetic pointer-up on the object.
    static void Up(SceneObject* object);

private:
    static bool IsLive(const Component* c) {
        if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->IsActiveAndEnabled();
        return c->Owner()->ActiveInHierarchy();
    }
};

}  // namespace eng
