#pragma once
// GameUtils, numeric helpers: angles (degrees unless an arc tangent is returned), a positive
// remainder, two easing curves, vector and position edits with optional components, and
// rectangle operations. Single precision throughout.
#include <limits>
#include <optional>

#include "platform/engine/scene/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// atan2(x, y) in degrees (from +y towards +x), plus 360 when x is negative: [0, 360).
float Angle(float x, float y);
/// a brought into [0, 360) by whole turns.
float StandardizeAngle(float a);
/// One turn added below -360 or taken off above 360, then clamped into [min, max].
float ClampAngle(float angle, float min, float max);
/// 0 when mag exceeds 50 |x| and 50 |y|; otherwise atan2(y, x) in radians.
float SafeAtan2(float y, float x, float mag);
/// False when |b| < thresh; otherwise whether a and b are non-zero with opposite signs.
bool IsDiffSign(float a, float b, float thresh);
/// ((x rem m) + m) rem m: in [0, m) for positive m; NaN for m = 0.
float Mod(float x, float m);

/// The logistic curve of steepness s around c, rescaled so 0 gives 0 and 1 gives 1 (NaN for s = 0).
float EaseSigmoid(float t, float s, float c = 0.5f);
/// With u = t clamped into [0, 1]: u^p / (u^p + (1 - u)^p).
float EasePower(float t, float p);

/// The vector with each given component replaced.
eng::Vector3 SetV3xyz(eng::Vector3 v, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                      std::optional<float> z = std::nullopt);
/// The vector with each given component replaced.
eng::Vector2 SetV2xy(eng::Vector2 v, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt);
/// Replaces the given components of the node's position relative to its parent.
void SetLocalPosVals(eng::Transform* node, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                     std::optional<float> z = std::nullopt);
/// Replaces the given components of the node's world position.
void SetWorldPosVals(eng::Transform* node, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                     std::optional<float> z = std::nullopt);
/// The vector, pulled onto the sphere of radius around center when it lies outside it.
eng::Vector3 V3RadialClamp(const eng::Vector3& v, const eng::Vector3& center, float radius);

/// The rectangle scaled about its centre; a NaN scaleY means scaleX.
eng::Rect ScaleRect(const eng::Rect& rect, float scaleX, float scaleY = std::numeric_limits<float>::quiet_NaN());
/// The rectangle spanned by two corners, whichever is smaller.
eng::Rect MinMaxRect(const eng::Vector2& a, const eng::Vector2& b);
/// The rectangle spanned by the world points of rect's minimum and maximum corners (depth 0).
eng::Rect TransformRect(eng::Transform* node, const eng::Rect& rect);
/// The smallest rectangle holding both.
eng::Rect Union(const eng::Rect& a, const eng::Rect& b);

}  // namespace Quorvin::SDK::Utilities::GameUtils
