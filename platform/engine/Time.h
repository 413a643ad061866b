#pragma once
// Frame time of the current engine. Inside PhysicsUpdate, deltaTime is the fixed step.
namespace eng {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled time since the start, at the beginning of this frame.
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float maximumDeltaTime();
    static bool inFixedTimeStep();
};

}  // namespace eng
