/*
 * Delays actions by running coroutines on a runner behaviour and turns frame times into scale
 * factors. The starting functions check the runner, build one of the two tasks and hand it to
 * StartTask. The date and factor functions keep no state.
 */
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time/Time.h"
#include "sdk/foundation/dispatch/EntityUtils.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

eng::GameBehaviour* RequireRunner(eng::GameBehaviour* runner, const char* operation) {
    if (!runner) throw NullReferenceException(std::string(operation) + ": the runner is none");
    return runner;
}

}  // namespace

eng::Task DelayedActionInvokeCR(std::function<void()> action, float delay) {
    return EntityUtils::InvokeDelayedAction(std::move(action), delay);
}

// The parameters are taken by value so that they live in the coroutine's own frame while it is
// suspended. A delay of 2 suspends twice and then acts; an empty action still waits out its
// frames.
eng::Task DelayedFrameActionInvokeCR(std::function<void()> action, int frameDelay) {
    while (frameDelay > 0) {
        co_await eng::NextFrame();
        --frameDelay;
    }
    if (action) action();
}

eng::TaskHandle DelayedActionInvoke(eng::GameBehaviour* runnerObj, std::function<void()> action, float delay) {
    return RequireRunner(runnerObj, "DelayedActionInvoke")->StartTask(DelayedActionInvokeCR(std::move(action), delay));
}

eng::TaskHandle DelayedFrameActionInvoke(eng::GameBehaviour* runnerObj, std::function<void()> action, int frameDelay) {
    return RequireRunner(runnerObj, "DelayedFrameActionInvoke")
        ->StartTask(DelayedFrameActionInvokeCR(std::move(action), frameDelay));
}

eng::TaskHandle DelayedInvoke(eng::GameBehaviour* source, std::function<void()> action, int frameDelay) {
    return RequireRunner(source, "DelayedInvoke")->StartTask(DelayedFrameActionInvokeCR(std::move(action), frameDelay));
}

bool IsNowBetweenDates(const eng::DateTime& from, const eng::DateTime& to) {
    const int64_t now = eng::DateTime::Now().Ticks();
    return now >= from.Ticks() && now <= to.Ticks();
}

// At changeRate 0.5 and refFPS 60, a frame of 1/30 s gives the exponent 2 and 1 - 0.25 = 0.75, the
// same as two steps of 1/60 s.
float LerpTimeFactor(float changeRate, float refFPS, float deltaTime) {
    if (refFPS == -1) refFPS = referenceFPS;
    if (changeRate == 0) return 0;
    if (changeRate == 1) return 1;
    if (deltaTime == -1) deltaTime = eng::Time::DeltaTime();
    return 1.0f - std::pow(1.0f - changeRate, refFPS * deltaTime);
}

// With the defaults, 1/30 s gives 2, while a half-second stall gives 30 and is cut to 5.
float ScaleTimeFactor(float minFactor, float maxFactor, float refFPS, float deltaTime) {
    if (refFPS <= -1) refFPS = referenceFPS;
    if (deltaTime <= -1) deltaTime = eng::Time::DeltaTime();
    const float factor = deltaTime * refFPS;
    // Clamp as the engine's maths does: below min gives min, else above max gives max.
    if (factor < minFactor) return minFactor;
    if (factor > maxFactor) return maxFactor;
    return factor;
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
