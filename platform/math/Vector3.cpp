/*
 * Implements the longer Vector3 operations: normalising, angles, bounded steps, projection,
 * reflection and damped smoothing. Each result depends on the arguments alone; SmoothDamp also
 * writes the velocity that the caller must hand back on its next call. Near-zero lengths are
 * tested before they are used as divisors.
 */
#include "platform/math/Vector3.h"

namespace eng {

Vector3 Vector3::Normalize(const Vector3& value) {
    const float mag = value.Magnitude();
    return mag > kEpsilon ? value / mag : Zero();
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = FloatMath::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    const float dot = FloatMath::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return FloatMath::Acos(dot) * FloatMath::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the side of axis matters, not its length: Forward to Right about Up has cross product
    // (0, 1, 0), so the result is +90.
    return Angle(from, to) * FloatMath::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float sqDist = to.SqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    const float dist = FloatMath::Sqrt(sqDist);
    // From the origin towards (3, 4, 0) with a step of 2, dist is 5 and the result is (1.2, 1.6,
    // 0).
    return current + to / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float sqr = vector.SqrMagnitude();
    // Comparing squares spares the square root for vectors already short enough.
    if (sqr <= maxLength * maxLength) return vector;
    const float mag = FloatMath::Sqrt(sqr);
    return vector / mag * maxLength;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < FloatMath::Epsilon) return Zero();
    const float dot = Dot(vector, onNormal);
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) has
    // dot 6 and sqr 4, giving (3, 0, 0).
    return {onNormal.x * dot / sqr, onNormal.y * dot / sqr, onNormal.z * dot / sqr};
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float sqr = Dot(planeNormal, planeNormal);
    // A near-zero normal defines no plane, so vector comes back unchanged.
    if (sqr < FloatMath::Epsilon) return vector;
    const float dot = Dot(vector, planeNormal);
    return {vector.x - planeNormal.x * dot / sqr, vector.y - planeNormal.y * dot / sqr,
            vector.z - planeNormal.z * dot / sqr};
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return factor * inNormal + inDirection;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 const& targetIn, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = FloatMath::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - targetIn;
    // Caps the distance the spring sees: maxSpeed 10 and smoothTime 0.5 limit change to length 5.
    const float maxChange = maxSpeed * smoothTime;
    const float sqrMag = change.SqrMagnitude();
    if (sqrMag > maxChange * maxChange) {
        const float mag = FloatMath::Sqrt(sqrMag);
        change = change / mag * maxChange;
    }
    // Uses the capped change, so the spring aims at a nearer point on the way to targetIn when the
    // cap applies.
    const Vector3 target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;

    // Never overshoot the original target.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        currentVelocity = Zero();
    }
    return output;
}

} // namespace eng
