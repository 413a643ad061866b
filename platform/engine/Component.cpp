/*
 * Walks the components of an object, its children or its parents, and turns changes of a
 * behaviour's enabled flag into engine callbacks.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace eng {

// fn returns true to end the search. Self ignores includeInactive; Parents starts at go itself
// and, with includeInactive false, skips inactive objects but keeps climbing.
void VisitComponents(const SceneObject* go, SearchScope scope, bool includeInactive,
                     const std::function<bool(Component*)>& fn) {
    if (!go) return;
    auto visitOne = [&](const SceneObject& g) {
        for (auto& c : g.Components())
            if (fn(c.get())) return true;
        return false;
    };
    switch (scope) {
        case SearchScope::Self: visitOne(*go); break;
        case SearchScope::Children: go->Visit(includeInactive, visitOne); break;
        case SearchScope::Parents:
            for (Transform* t = go->GetTransform(); t; t = t->Parent())
                if (includeInactive || t->Owner()->ActiveInHierarchy())
                    if (visitOne(*t->Owner())) return;
            break;
    }
}

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

std::string Component::Name() const { return gameObject_ ? gameObject_->Name() : std::string(); }

// Unlike Name, the tag calls require that the component is attached to an object.
const std::string& Component::GetTag() const { return gameObject_->GetTag(); }

bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Only the flag changes while the behaviour is unconstructed or its object inactive;
    // BehaviourActivated reads enabled_ later, when that changes.
    if (!constructed_ || !Owner()->ActiveInHierarchy()) return;
    if (value)
        Engine::Current().BehaviourActivated(this);
    else
        Engine::Current().BehaviourDeactivated(this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && Owner() && Owner()->ActiveInHierarchy(); }

}  // namespace eng
