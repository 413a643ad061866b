#pragma once
// Advances the engine's animators in the frame's animation step, in the order they were first
// enabled. Animators enabled during the step start moving in the next frame.
#include <cstdint>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    static constexpr int kOrder = kAnimatorOrder;
    /// Adds an animator (once); destroyed ones drop out by themselves.
    void Register(Animator* animator);
    /// Number of live registered animators.
    size_t Count() const;

    void Animate(float dt) override;

private:
    std::vector<Ref<Animator>> animators_;
    uint64_t destroyedSeen_ = 0;  // Object::DestroyedCount() when the list was last compacted
};

}  // namespace eng
