#pragma once
// Frame time of the current engine. Inside PhysicsUpdate, deltaTime is the fixed step.
namespace eng {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Scaled time since the start, at the beginning of this frame.
    static double GetTime();
    static double UnscaledTime();
    static double FixedTime();
    static double RealtimeSinceStartup();
    static int FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float MaximumDeltaTime();
    static bool InFixedTimeStep();
};

}  // namespace eng
