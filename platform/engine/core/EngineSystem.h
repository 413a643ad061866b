#pragma once
// A per-engine module (input, physics, animators, rendering...) with hooks at its frame steps.
// Created on first use through Engine::GetSystem<T>(). Within each frame step the hooks run in
// the fixed order of the systems' kOrder (below), whatever order they were first used in; the
// engine destroys its systems in the reverse order.
namespace eng {

class EngineSystem {
public:
    /// The place of each system in every frame step (lower first). A system declares its own
    /// `static constexpr int kOrder`.
    enum Order : int {
        kResourcesOrder = 0,   // scene loads finishing (input step)
        kInputQueueOrder = 10,
        kTouchOrder = 20,      // raw input becomes touches and pointer events
        kEventSystemOrder = 30,
        kPhysicsOrder = 40,
        kPhysics2DOrder = 41,
        kAnimatorOrder = 50,
        kTweenOrder = 51,
        kCameraOrder = 60,
        kVideoOrder = 70,
        kAudioOrder = 80,
    };
    static constexpr int kOrder = 100;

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
