#pragma once
// GameUtils, timing: delayed actions as frame-stepped tasks of a runner behaviour (they stop,
// and the action never runs, when the runner's object is deactivated or destroyed first), a
// date-range test and frame-rate-independent blend factors. Main thread only.
#include <functional>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/tasks/Task.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// The frame rate the time factors are scaled against.
inline constexpr float referenceFPS = 60.0f;

/// The task that waits delay seconds of scaled game time (one frame when delay is 0 or less),
/// then runs the action once; not started.
eng::Task DelayedActionInvokeCR(std::function<void()> action, float delay);
/// The task that runs the action after frameDelay frames (1: the next frame), or at once when it
/// is started for 0 or less; not started.
eng::Task DelayedFrameActionInvokeCR(std::function<void()> action, int frameDelay);
/// Starts DelayedActionInvokeCR on the runner; the action never runs inside this call. Raises
/// NullReferenceException for a none runner; an inactive runner logs an error and runs nothing.
eng::TaskHandle DelayedActionInvoke(eng::GameBehaviour* runnerObj, std::function<void()> action, float delay);
/// Starts DelayedFrameActionInvokeCR on the runner; with frameDelay 0 or less the action runs
/// inside this call. Raises and logs as DelayedActionInvoke.
eng::TaskHandle DelayedFrameActionInvoke(eng::GameBehaviour* runnerObj, std::function<void()> action, int frameDelay);
/// The same as DelayedFrameActionInvoke.
eng::TaskHandle DelayedInvoke(eng::GameBehaviour* source, std::function<void()> action, int frameDelay);

/// Whether the local time now lies within [from, to], compared by ticks (kinds ignored).
bool IsNowBetweenDates(const eng::DateTime& from, const eng::DateTime& to);
/// The blend factor for one frame that matches changeRate per reference frame:
/// 1 - (1 - changeRate)^(refFPS * deltaTime). refFPS -1 means referenceFPS, deltaTime -1 the
/// last frame's time; changeRate 0 and 1 give 0 and 1.
float LerpTimeFactor(float changeRate, float refFPS = -1, float deltaTime = -1);
/// deltaTime * refFPS clamped into [minFactor, maxFactor]; refFPS or deltaTime of -1 or less
/// mean referenceFPS and the last frame's time.
float ScaleTimeFactor(float minFactor = 0.2f, float maxFactor = 5.0f, float refFPS = -1, float deltaTime = -1);

}  // namespace Quorvin::SDK::Utilities::GameUtils
