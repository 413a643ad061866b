/*
 * Provides scalar helpers for angles, smoothing, wrapping, rounding and extremes. Angle functions
 * work in degrees and reduce a difference to the shortest turn through Repeat before using the
 * plain versions. Integer conversions share one range check, so bad input gives a fixed result.
 */
#include "platform/math/FloatMath.h"

#include <climits>

namespace eng {

namespace {

// The engine's float-to-int conversion on x86 gives INT_MIN for NaN and out-of-range values;
// reproduce that without undefined behaviour.
int ToIntOrMin(double d) {
    // The negated test also catches NaN. The upper bound is exclusive because it is one above
    // INT_MAX.
    if (!(d >= static_cast<double>(INT_MIN) && d < 2147483648.0)) return INT_MIN;
    return static_cast<int>(d);
}

} // namespace

// Takes the short way round and does not wrap the result: 350 to 10 at t = 0.5 gives 360.
float FloatMath::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

// The result lies in (-180, 180]: from 10 to 350 the repeat gives 340, which becomes -20.
float FloatMath::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float FloatMath::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    // A negative maxDelta moves away from the target.
    return current + Sign(target - current) * maxDelta;
}

float FloatMath::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float deltaAngle = DeltaAngle(current, target);
    if (-maxDelta < deltaAngle && deltaAngle < maxDelta) return target;
    // Aiming at current + deltaAngle keeps the motion on the short side: 350 towards 10 by 5 gives
    // 355.
    return MoveTowards(current, current + deltaAngle, maxDelta);
}

// Follows the target like a critically damped spring. The caller must keep currentVelocity between
// calls, as each step continues from it.
float FloatMath::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, the spring's decay over this step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Saved because target is about to be moved closer when the speed limit applies, while the
    // overshoot test needs the real one.
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    // Uses the old velocity, so it must come before the update below.
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the original target. The velocity there is zero; computing it as
    // 0 / deltaTime would give NaN on a paused frame (deltaTime 0) and poison later frames.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float FloatMath::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float FloatMath::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float FloatMath::Repeat(float t, float length) {
    // Floor makes negatives wrap upwards: -1 with length 3 gives 2. The clamp absorbs rounding
    // error at the edges.
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

float FloatMath::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - 1 = 2 on the way back.
    return length - Abs(t - length);
}

bool FloatMath::Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude; the Epsilon term keeps it above zero when
    // both values are zero.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float FloatMath::Round(float f) {
    const double d = static_cast<double>(f);
    double r = std::floor(d);
    const double frac = d - r;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<float>(r);
}

int FloatMath::RoundToInt(float f) { return ToIntOrMin(static_cast<double>(Round(f))); }
int FloatMath::FloorToInt(float f) { return ToIntOrMin(std::floor(static_cast<double>(f))); }
int FloatMath::CeilToInt(float f) { return ToIntOrMin(std::ceil(static_cast<double>(f))); }

float FloatMath::Min(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    // Seeding from the first element, not 0, keeps all-positive lists correct.
    float m = values[0];
    for (float v : values.subspan(1))
        if (v < m) m = v;
    return m;
}

float FloatMath::Max(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    float m = values[0];
    for (float v : values.subspan(1))
        if (v > m) m = v;
    return m;
}

int FloatMath::Min(std::span<const int> values) {
    if (values.empty()) return 0;
    int m = values[0];
    for (int v : values.subspan(1))
        if (v < m) m = v;
    return m;
}

int FloatMath::Max(std::span<const int> values) {
    if (values.empty()) return 0;
    int m = values[0];
    for (int v : values.subspan(1))
        if (v > m) m = v;
    return m;
}

} // namespace eng
