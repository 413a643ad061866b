#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace eng {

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
