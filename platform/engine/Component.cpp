#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace eng {

void VisitComponents(const SceneObject* go, SearchScope scope, bool includeInactive,
                     const std::function<bool(Component*)>& fn) {
    if (!go) return;
    auto visitOne = [&](const SceneObject& g) {
        for (auto& c : g.components())
            if (fn(c.get())) return true;
        return false;
    };
    switch (scope) {
        case SearchScope::Self: visitOne(*go); break;
        case SearchScope::Children: go->Visit(includeInactive, visitOne); break;
        case SearchScope::Parents:
            for (Transform* t = go->transform(); t; t = t->parent())
                if (includeInactive || t->gameObject()->activeInHierarchy())
                    if (visitOne(*t->gameObject())) return;
            break;
    }
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string Component::name() const { return gameObject_ ? gameObject_->name() : std::string(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!constructed_ || !gameObject()->activeInHierarchy()) return;
    if (value)
        Engine::Current().BehaviourActivated(this);
    else
        Engine::Current().BehaviourDeactivated(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace eng
