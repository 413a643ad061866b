#pragma once
// The world-space geometry of one 3D collider and the exact queries the physics module runs on
// it. Internal to platform/physics.
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace eng {

enum class ShapeKind { Sphere, Capsule, Box, Plane };

/// A collider's shape in world space. Box: centre, unit axes and half extents along them.
/// Plane: a rectangle through the centre spanning axis[0] and axis[2] (half.y is 0) facing
/// axis[1]; the space below it within the rectangle counts as inside. Sphere: centre and
/// radius. Capsule: the segment centre +- axis[1] * half.y swept by radius.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half;
    float radius = 0;
    Bounds bounds;

    /// Sphere or capsule (a core point or segment plus a radius).
    bool IsRound() const { return kind == ShapeKind::Sphere || kind == ShapeKind::Capsule; }
    /// Ends of the capsule's segment (both the centre for a sphere).
    Vector3 SegmentA() const { return center - axis[1] * half.y; }
    Vector3 SegmentB() const { return center + axis[1] * half.y; }
    /// Recomputes the world box around the shape.
    void ComputeBounds();
};

/// Distance from a point to a shape's surface (negative inside), the nearest surface point
/// and the outward normal there.
struct SurfaceProbe {
    float distance = 0;
    Vector3 point;
    Vector3 normal = Vector3::Up();
};

/// Rays whose origin is deeper inside a shape than this do not hit it.
inline constexpr float kRayInsideTolerance = 1e-4f;

/// Unit axes and scale of an affine matrix's first three columns (scale is each column's length).
void DecomposeAxes(const Matrix4x4& m, Vector3 axes[3], Vector3& scale);
/// The shape's surface as seen from a point.
SurfaceProbe ProbeSurface(const WorldShape& s, const Vector3& p);
/// The nearest point of the solid shape: p itself when p is inside.
Vector3 ClosestPointOnShape(const WorldShape& s, const Vector3& p);
/// Nearest point of the segment a-b to p.
Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);
/// The first entry of a ray into the shape within maxDistance; a ray starting inside misses.
bool RaycastShape(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal);
/// Gap between segment a-b and the solid shape (0 when they meet), with the nearest points.
float SegmentShapeDistance(const Vector3& a, const Vector3& b, const WorldShape& s, Vector3& onSegment,
                           Vector3& onShape);
/// True when the two solids meet or touch.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace eng
