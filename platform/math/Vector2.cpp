/*
 * Implements the longer Vector2 operations: normalising, angles, bounded steps, reflection and
 * damped smoothing. The functions keep no state of their own, so SmoothDamp relies on the caller
 * passing the same currentVelocity back on each call. Divisions by a length are guarded first, so
 * coincident points or zero vectors take an early return.
 */
#include "platform/math/Vector2.h"

namespace eng {

Vector2 Vector2::Normalized() const {
    const float mag = Magnitude();
    return mag > kEpsilon ? *this / mag : Zero();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, FloatMath::Clamp01(t));
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = FloatMath::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, which lies outside the
    // domain of acos.
    const float dot = FloatMath::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return FloatMath::Acos(dot) * FloatMath::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product gives the side: (1, 0) to (0, 1) yields 1, hence +90.
    return Angle(from, to) * FloatMath::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 to = target - current;
    const float sqDist = to.SqrMagnitude();
    // The zero test protects the division below. A negative maxDistanceDelta skips the arrival
    // test and moves away from target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    const float dist = FloatMath::Sqrt(sqDist);
    return current + to / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    const float sqr = vector.SqrMagnitude();
    if (sqr <= maxLength * maxLength) return vector;
    const float mag = FloatMath::Sqrt(sqr);
    return vector / mag * maxLength;
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Expects a unit normal: (1, -1) off (0, 1) gives factor 2 and result (1, 1).
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return factor * inNormal + inDirection;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& targetIn, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = FloatMath::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling exp; x = 1 gives about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector2 change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrMag = change.SqrMagnitude();
    if (sqrMag > maxChange * maxChange) {
        const float mag = FloatMath::Sqrt(sqrMag);
        change = change / mag * maxChange;
    }
    const Vector2 target = current - change;
    // Must be computed before currentVelocity is overwritten, because it needs the old velocity.
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector2 output = target + (change + temp) * exp;

    // Never overshoot the original target.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        currentVelocity = Zero();
    }
    return output;
}

} // namespace eng
