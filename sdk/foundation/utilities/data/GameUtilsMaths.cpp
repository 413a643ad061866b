/*
 * Computes angles, remainders, easing values, vectors and rectangles from the arguments alone,
 * with no state kept between calls. Results are returned by value, except that the two position
 * setters read a node's position, pass it through SetV3xyz and write it back. Functions that take
 * a node raise NullReferenceException for null before touching it.
 */
#include "sdk/foundation/utilities/data/GameUtilsMaths.h"

#include <cmath>

#include "platform/math/FloatMath.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {

using eng::FloatMath;

float Angle(float x, float y) {
    float a = FloatMath::Atan2(x, y) * FloatMath::Rad2Deg;
    // The arc tangent is negative for negative x, so one turn lifts it: (-1, 0) gives -90, then
    // 270.
    if (x < 0) a += 360.0f;
    return a;
}

float StandardizeAngle(float a) {
    // An infinity would keep the loops below running for ever, as whole turns do not change it.
    if (!std::isfinite(a)) return a;
    // Far-off values are brought near first; stepping by 360 alone would not end for them.
    if (FloatMath::Abs(a) > 36000.0f) a = std::fmod(a, 360.0f);
    while (a < 0) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    // The lowering loop runs last because a tiny negative value plus 360 can round to exactly 360,
    // which it then takes to 0.
    return a;
}

float ClampAngle(float angle, float min, float max) {
    // At most one turn is applied: 370 in [0, 90] becomes 10, while 800 becomes 440 and ends at
    // 90.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return FloatMath::Clamp(angle, min, max);
}

float SafeAtan2(float y, float x, float mag) {
    if (mag > 50.0f * FloatMath::Abs(x) && mag > 50.0f * FloatMath::Abs(y)) return 0.0f;
    return FloatMath::Atan2(y, x);
}

bool IsDiffSign(float a, float b, float thresh) {
    if (FloatMath::Abs(b) < thresh) return false;
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

// The inner remainder keeps the sign of x, so m is added and the remainder taken again: x = -1, m
// = 3 goes through -1 and 2 to 2.
float Mod(float x, float m) { return std::fmod(std::fmod(x, m) + m, m); }

float EaseSigmoid(float t, float s, float c) {
    auto f = [&](float v) { return 1.0f / (1.0f + FloatMath::Exp(-s * (v - c))); };
    const float f0 = f(0.0f);
    return (f(t) - f0) / (f(1.0f) - f0);
}

float EasePower(float t, float p) {
    // The clamp keeps both bases from going negative, where a fractional power gives NaN. For t =
    // 0.25, p = 2 the result is 0.0625 / (0.0625 + 0.5625) = 0.1.
    const float u = FloatMath::Clamp01(t);
    const float a = FloatMath::Pow(u, p);
    return a / (a + FloatMath::Pow(1.0f - u, p));
}

eng::Vector3 SetV3xyz(eng::Vector3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    if (x) v.x = *x;
    if (y) v.y = *y;
    if (z) v.z = *z;
    return v;
}

eng::Vector2 SetV2xy(eng::Vector2 v, std::optional<float> x, std::optional<float> y) {
    if (x) v.x = *x;
    if (y) v.y = *y;
    return v;
}

void SetLocalPosVals(eng::Transform* node, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    if (!node) throw NullReferenceException("SetLocalPosVals: the node is none");
    node->SetLocalPosition(SetV3xyz(node->LocalPosition(), x, y, z));
}

void SetWorldPosVals(eng::Transform* node, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    if (!node) throw NullReferenceException("SetWorldPosVals: the node is none");
    node->SetPosition(SetV3xyz(node->Position(), x, y, z));
}

eng::Vector3 V3RadialClamp(const eng::Vector3& v, const eng::Vector3& center, float radius) {
    const float d = eng::Vector3::Distance(v, center);
    // With a radius of 0 or more this also catches v equal to center, where d is 0 and cannot be
    // divided by.
    if (d <= radius) return v;
    return center + (v - center) * (radius / d);
}

eng::Rect ScaleRect(const eng::Rect& rect, float scaleX, float scaleY) {
    if (std::isnan(scaleY)) scaleY = scaleX;
    const eng::Vector2 c = rect.Center();
    const float w = rect.width * scaleX;
    const float h = rect.height * scaleY;
    return {c.x - w / 2.0f, c.y - h / 2.0f, w, h};
}

eng::Rect MinMaxRect(const eng::Vector2& a, const eng::Vector2& b) {
    const eng::Vector2 mn = eng::Vector2::Min(a, b);
    const eng::Vector2 mx = eng::Vector2::Max(a, b);
    return eng::Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

eng::Rect TransformRect(eng::Transform* node, const eng::Rect& rect) {
    if (!node) throw NullReferenceException("TransformRect: the node is none");
    const eng::Vector3 a = node->TransformPoint(eng::Vector3(rect.XMin(), rect.YMin(), 0.0f));
    const eng::Vector3 b = node->TransformPoint(eng::Vector3(rect.XMax(), rect.YMax(), 0.0f));
    // A mirrored or turned node can swap the two corners, so they are put in order again; world
    // depth is dropped.
    return MinMaxRect(eng::Vector2(a.x, a.y), eng::Vector2(b.x, b.y));
}

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
    return eng::Rect::MinMaxRect(FloatMath::Min(a.XMin(), b.XMin()), FloatMath::Min(a.YMin(), b.YMin()),
                                 FloatMath::Max(a.XMax(), b.XMax()), FloatMath::Max(a.YMax(), b.YMax()));
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
