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
    // Animators registered during the walk are appended after it and wait for the next frame;
    // the list is compacted only once the walk is over.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count && i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (!a || a->IsDestroying() || !a->ActiveAndEnabledNow()) continue;
        const float step = a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : dt;
        Engine::Guard("animator", a, [&] { a->Advance(step, true); });
    }
    // A handle stops resolving only when its object is destroyed.
    const uint64_t destroyed = Object::DestroyedCount();
    if (destroyed == destroyedSeen_) return;
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r.IsValid(); });
    destroyedSeen_ = destroyed;
}

}  // namespace eng
