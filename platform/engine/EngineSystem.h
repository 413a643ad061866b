#pragma once
// A per-engine module (input, physics, animators, rendering...) with hooks at its frame steps.
// Created on first use through Engine::GetSystem<T>(); hooks run in creation order.
namespace eng {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After every PhysicsUpdate of a fixed step (physics step and contacts).
    virtual void FixedStep(float /*dt*/) {}
    /// Frame step 3: raise this frame's input events.
    virtual void ProcessInput() {}
    /// Frame step 6: advance animators and tweens, fire animation events.
    virtual void Animate(float /*dt*/) {}
    /// Frame step 8: draw (nothing headless).
    virtual void Render() {}
    /// Frame step 9, before deferred destroys.
    virtual void EndOfFrame() {}
};

}  // namespace eng
