/*
 * Reads and sets frame timing on the clock of the current engine, looked up again on each call.
 * With no current engine, a static fallback clock answers the reads. During a fixed step, the
 * scaled delta and time are replaced by their fixed counterparts, while the unscaled values are
 * unaffected.
 */
#include "platform/engine/time/Time.h"

#include "platform/engine/core/Engine.h"

namespace eng {
namespace {
Engine::Clock* C() {
    Engine* e = Engine::TryCurrent();
    // A stopped clock read while no engine runs; never written.
    static Engine::Clock none;
    return e ? &e->GetClock() : &none;
}
}  // namespace

float Time::DeltaTime() { return C()->inFixedStep ? C()->fixedDeltaTime : C()->deltaTime; }
float Time::UnscaledDeltaTime() { return C()->unscaledDeltaTime; }
double Time::GetTime() { return C()->inFixedStep ? C()->fixedTime : C()->time; }
double Time::UnscaledTime() { return C()->unscaledTime; }
double Time::FixedTime() { return C()->fixedTime; }
double Time::RealtimeSinceStartup() { return C()->realtime; }
int Time::FrameCount() { return C()->frameCount; }
float Time::TimeScale() { return C()->timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { C()->timeScale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return C()->fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
    // Zero, negative and NaN steps are ignored, keeping the previous step.
    if (dt > 0) C()->fixedDeltaTime = dt;
}
float Time::MaximumDeltaTime() { return C()->maximumDeltaTime; }
bool Time::InFixedTimeStep() { return C()->inFixedStep; }

}  // namespace eng
