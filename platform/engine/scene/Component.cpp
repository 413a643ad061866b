/*
 * Implements the component search behind the GetComponent templates, and the enabled flag of
 * behaviours. The search walks one object, its children or its parents and stops at the first
 * component the callback accepts. A change of the enabled flag is counted and, where it matters at
 * once, passed to the engine.
 */
#include "platform/engine/scene/Component.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace eng {

void VisitComponents(const SceneObject* object, SearchScope scope, bool includeInactive,
                     const std::function<bool(Component*)>& fn) {
    if (!object) return;
    auto visitOne = [&](const SceneObject& g) {
        for (auto& c : g.Components())
            if (fn(c.get())) return true;
        return false;
    };
    switch (scope) {
        case SearchScope::Self: visitOne(*object); break;
        case SearchScope::Children: object->Visit(includeInactive, visitOne); break;
        case SearchScope::Parents:
            // Starts at the object itself. An inactive object is skipped, but the walk still goes
            // on to its parents.
            for (Transform* t = object->GetTransform(); t; t = t->Parent())
                if (includeInactive || t->Owner()->ActiveInHierarchy())
                    if (visitOne(*t->Owner())) return;
            break;
    }
}

Transform* Component::GetTransform() const { return owner_ ? owner_->GetTransform() : nullptr; }

std::string Component::Name() const { return owner_ ? owner_->Name() : std::string(); }

// Unlike Name and GetTransform, this needs an owner: it dereferences owner_ without a check.
const std::string& Component::Tag() const { return owner_->Tag(); }

bool Component::CompareTag(const std::string& t) const { return owner_->CompareTag(t); }

namespace {
// Only compared: caches note the count they were built at.
uint64_t enabledChanges = 0;
}  // namespace

uint64_t Behaviour::EnabledChangeCount() { return enabledChanges; }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    ++enabledChanges;
    // During a build, or under an inactive object, only the flag and the counter change; the
    // engine is not told.
    if (!constructed_ || !Owner()->ActiveInHierarchy()) return;
    if (value)
        Engine::Current().BehaviourActivated(this);
    else
        Engine::Current().BehaviourDeactivated(this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && Owner() && Owner()->ActiveInHierarchy(); }

}  // namespace eng
