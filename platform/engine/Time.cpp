/*
 * Answers from the current engine's clock, or from an idle static one when no engine runs, so
 * calls outside a run still get values.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace eng {
namespace {
Engine::Clock* C() {
    Engine* e = Engine::TryCurrent();
    static Engine::Clock none;
    return e ? &e->clock() : &none;
}
}  // namespace

float Time::deltaTime() { return C()->inFixedStep ? C()->fixedDeltaTime : C()->deltaTime; }
float Time::unscaledDeltaTime() { return C()->unscaledDeltaTime; }
// Within a fixed step this is fixedTime, matching deltaTime.
double Time::time() { return C()->inFixedStep ? C()->fixedTime : C()->time; }
double Time::unscaledTime() { return C()->unscaledTime; }
double Time::fixedTime() { return C()->fixedTime; }
double Time::realtimeSinceStartup() { return C()->realtime; }
int Time::frameCount() { return C()->frameCount; }
float Time::timeScale() { return C()->timeScale; }
// A negative scale becomes 0, which stops scaled time.
void Time::SetTimeScale(float scale) { C()->timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return C()->fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
    // Zero is refused because the loop in RunFixedSteps would never end with a step of 0.
    if (dt > 0) C()->fixedDeltaTime = dt;
}
float Time::maximumDeltaTime() { return C()->maximumDeltaTime; }
bool Time::inFixedTimeStep() { return C()->inFixedStep; }

}  // namespace eng
