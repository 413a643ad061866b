#pragma once
// A stopwatch on the engine's real time since start-up (not scaled by the time scale), with a
// lap mark. Main thread only.
namespace Quorvin::SDK::Utilities {

class RealtimeTimer {
public:
    /// A new timer started now.
    static RealtimeTimer Start();
    /// Seconds since the start; restarts the timer (lap mark now, last lap 0).
    float Reset();
    /// Seconds since the start.
    float Total() const;
    /// The lap just ended (seconds since the lap mark); moves the mark to now and keeps the lap.
    float Duration();
    /// Moves the lap mark to now.
    void InitDuration();
    /// The last lap's length (0 after making or resetting).
    float Last() const { return lastDuration_; }

private:
    RealtimeTimer();
    static float Now();

    float start_;
    float now_;
    float lastDuration_ = 0;
};

}  // namespace Quorvin::SDK::Utilities
