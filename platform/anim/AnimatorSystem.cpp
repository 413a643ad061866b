#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/core/Engine.h"

namespace eng {

void AnimatorSystem::Register(Animator* animator) { animators_.emplace_back(animator); }

size_t AnimatorSystem::Count() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return r.IsValid(); }));
}

void AnimatorSystem::Animate(float dt) {
    const float unscaled = Engine::Current().GetClock().unscaledDeltaTime;
    const std::vector<Ref<Animator>> snapshot = animators_;
    for (const Ref<Animator>& ref : snapshot) {
        Animator* a = ref.Get();
        if (!a || a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
        const float step = a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : dt;
        Engine::Guard("animator", a, [&] { a->Update(step); });
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r.IsValid(); });
}

}  // namespace eng
