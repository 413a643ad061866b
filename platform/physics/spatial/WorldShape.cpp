/*
 * Answers point, ray, distance and overlap queries on world shapes by switching on the kind and
 * handing over to a routine for that geometry. ProbeSurface is the base: ClosestPointOnShape turns
 * its signed distance into the nearest point of the solid, and SegmentShapeDistance iterates on
 * that for boxes and planes. Overlap shrinks a round shape to its core point or segment and
 * compares the gap with its radius, while two flat-sided shapes go through a separating axis test.
 * The local-space formulas rely on axes that are unit length and perpendicular, and the ray
 * formulas on a unit direction.
 */
#include "platform/physics/spatial/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A length near zero gives the fallback instead of a division that would produce NaN or infinity.
// The result is a unit vector only when length is the magnitude of v.
Vector3 SafeNormal(const Vector3& v, float length, const Vector3& fallback) {
    return length > 1e-12f ? v / length : fallback;
}

// Local coordinates of p along the shape's axes.
Vector3 ToLocal(const WorldShape& s, const Vector3& p) {
    Vector3 d = p - s.center;
    // Plain dot products undo the rotation only while the axes are unit and perpendicular;
    // FromLocal is the exact inverse under the same condition.
    return {Vector3::Dot(d, s.axis[0]), Vector3::Dot(d, s.axis[1]), Vector3::Dot(d, s.axis[2])};
}

Vector3 FromLocal(const WorldShape& s, const Vector3& l) {
    return s.center + s.axis[0] * l.x + s.axis[1] * l.y + s.axis[2] * l.z;
}

// Works for spheres and capsules alike once the caller has picked the core point. With the core at
// the origin and radius 2, p = (5, 0, 0) gives distance 3 and point (2, 0, 0). When p is the core
// itself, the normal is up and the distance is -radius.
SurfaceProbe ProbeRound(const Vector3& core, float radius, const Vector3& p) {
    Vector3 d = p - core;
    float len = d.Magnitude();
    SurfaceProbe r;
    r.normal = SafeNormal(d, len, Vector3::Up());
    r.distance = len - radius;
    r.point = core + r.normal * radius;
    return r;
}

SurfaceProbe ProbeBox(const WorldShape& s, const Vector3& p) {
    Vector3 l = ToLocal(s, p);
    SurfaceProbe r;
    bool inside = true;
    Vector3 q;
    for (int i = 0; i < 3; ++i) {
        q[i] = Clamp(l[i], -s.half[i], s.half[i]);
        // Clamp returns its input unchanged when in range, so exact comparison is reliable here. A
        // point exactly on a face counts as inside, with distance 0.
        if (q[i] != l[i]) inside = false;
    }
    if (!inside) {
        Vector3 diff = p - FromLocal(s, q);
        float len = diff.Magnitude();
        r.distance = len;
        r.normal = SafeNormal(diff, len, s.axis[1]);
        r.point = FromLocal(s, q);
        return r;
    }
    // Inside, the nearest face is the one with the least depth left. With half (1, 2, 3) and l
    // (0.5, 0, 0) the depths are 0.5, 2 and 3, so axis 0 wins, the distance is -0.5 and the
    // surface point lies 0.5 further along +axis[0]. Ties keep the lower axis.
    int best = 0;
    float bestDepth = s.half[0] - std::fabs(l[0]);
    for (int i = 1; i < 3; ++i) {
        float depth = s.half[i] - std::fabs(l[i]);
        if (depth < bestDepth) {
            bestDepth = depth;
            best = i;
        }
    }
    float sign = l[best] >= 0 ? 1.0f : -1.0f;
    r.distance = -bestDepth;
    r.normal = s.axis[best] * sign;
    r.point = p + r.normal * bestDepth;
    return r;
}

SurfaceProbe ProbePlane(const WorldShape& s, const Vector3& p) {
    Vector3 l = ToLocal(s, p);
    SurfaceProbe r;
    float qx = Clamp(l.x, -s.half.x, s.half.x);
    float qz = Clamp(l.z, -s.half.z, s.half.z);
    // Straight above or below the rectangle, the signed height is the distance. It goes negative
    // without limit underneath, as the solid has no bottom.
    if (qx == l.x && qz == l.z) {
        r.distance = l.y;
        r.normal = s.axis[1];
        r.point = p - s.axis[1] * l.y;
        return r;
    }
    // Outside the rectangle: towards its edge above it, towards the side of its prism below.
    float y = l.y >= 0 ? 0.0f : l.y;
    // With half.x and half.z both 5, local (8, 4, 0) projects to the edge at (5, 0, 0) for a
    // distance of 5, while (7, -3, 0) projects sideways to (5, -3, 0) for a distance of 2.
    Vector3 onShape = FromLocal(s, {qx, y, qz});
    Vector3 diff = p - onShape;
    float len = diff.Magnitude();
    r.distance = len;
    r.normal = SafeNormal(diff, len, s.axis[1]);
    r.point = onShape;
    return r;
}

// Solves the quadratic for the ray meeting the sphere with the squared term's factor taken as 1,
// which holds only for a unit direction. The smaller root is the entry point.
bool RaySphere(const Vector3& c, float radius, const Ray& ray, float& t) {
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float cc = Vector3::Dot(oc, oc) - radius * radius;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float root = -b - std::sqrt(disc);
    if (root < 0) {
        if (cc > 0) return false;  // behind the origin
        // The origin is in or on the sphere, so the hit is at once. RaycastShape has already
        // turned away origins deeper than the tolerance.
        root = 0;
    }
    t = root;
    return true;
}

// Intersects the ray's ranges inside the three pairs of faces: it enters the box at the latest
// entry and leaves at the earliest exit. With half.x 1, local origin x -3 and direction +x, that
// axis gives 2 to 4, so the hit is at 2 with normal -axis[0].
bool RayBox(const WorldShape& s, const Ray& ray, float& t, Vector3& normal) {
    Vector3 lo = ToLocal(s, ray.origin);
    Vector3 ld{Vector3::Dot(ray.direction, s.axis[0]), Vector3::Dot(ray.direction, s.axis[1]),
               Vector3::Dot(ray.direction, s.axis[2])};
    float tMin = -FloatMath::Infinity, tMax = FloatMath::Infinity;
    int enterAxis = -1;
    float enterSign = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces either stays between them, adding no limit, or never gets
        // there. Handling it here also avoids dividing by almost zero.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (std::fabs(lo[i]) > s.half[i]) return false;
            continue;
        }
        float t1 = (-s.half[i] - lo[i]) / ld[i];
        float t2 = (s.half[i] - lo[i]) / ld[i];
        float sign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            // The swap means the ray travels down this axis and enters through the positive face,
            // so the outward normal points the positive way.
            sign = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // A negative tMax puts the whole box behind the origin.
    if (enterAxis < 0 || tMax < 0) return false;
    if (tMin < 0) {
        // The origin lies inside the slab range: only a hit when it is on the surface.
        if (tMin < -kRayInsideTolerance) return false;
        tMin = 0;
    }
    t = tMin;
    normal = s.axis[enterAxis] * enterSign;
    return true;
}

// Tests both end spheres and the side wall between them, and keeps the nearest hit. The caller
// must first reject origins deep inside, since these tests report distance 0 for them.
bool RayCapsule(const WorldShape& s, const Ray& ray, float& t, Vector3& normal) {
    Vector3 a = s.SegmentA(), b = s.SegmentB();
    bool found = false;
    float best = FloatMath::Infinity;
    float ts;
    if (RaySphere(a, s.radius, ray, ts) && ts < best) { best = ts; found = true; }
    if (RaySphere(b, s.radius, ray, ts) && ts < best) { best = ts; found = true; }
    Vector3 u = s.axis[1];
    float len = 2 * s.half.y;
    Vector3 m = ray.origin - a;
    // Dropping the part along the capsule's axis turns the wall into a circle test in a plane.
    // When almost nothing is left of the direction, the ray runs along the axis and only the end
    // spheres can be hit.
    Vector3 dp = ray.direction - u * Vector3::Dot(ray.direction, u);
    Vector3 mp = m - u * Vector3::Dot(m, u);
    float qa = Vector3::Dot(dp, dp);
    if (qa > 1e-12f) {
        float qb = 2 * Vector3::Dot(mp, dp);
        float qc = Vector3::Dot(mp, mp) - s.radius * s.radius;
        float disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
            float root = (-qb - std::sqrt(disc)) / (2 * qa);
            // A negative root with qc <= 0 means the origin is already within the radius of the
            // endless cylinder, so the entry is clamped to the start.
            if (root < 0 && qc <= 0) root = 0;
            if (root >= 0) {
                // The quadratic describes an endless cylinder, so a hit counts only between the
                // segment's ends; past them the end spheres decide.
                float along = Vector3::Dot(m + ray.direction * root, u);
                if (along >= 0 && along <= len && root < best) {
                    best = root;
                    found = true;
                }
            }
        }
    }
    if (!found) return false;
    t = best;
    Vector3 hit = ray.GetPoint(t);
    // Measuring from the nearest core point gives the right normal on both the wall and the round
    // ends.
    Vector3 core = ClosestPointOnSegment(a, b, hit);
    Vector3 d = hit - core;
    normal = SafeNormal(d, d.Magnitude(), -ray.direction);
    return true;
}

bool RayPlane(const WorldShape& s, const Ray& ray, float& t, Vector3& normal) {
    float height = Vector3::Dot(ray.origin - s.center, s.axis[1]);
    float rate = Vector3::Dot(ray.direction, s.axis[1]);
    // The plane is one-sided: rays that run parallel to it, move away from it or start below the
    // tolerance miss.
    if (height < -kRayInsideTolerance || rate >= 0) return false;
    // Height 10 at rate -0.5 gives distance 20. An origin slightly under the surface would give a
    // negative root, so it is raised to 0.
    float root = std::max(0.0f, -height / rate);
    Vector3 l = ToLocal(s, ray.GetPoint(root));
    if (std::fabs(l.x) > s.half.x || std::fabs(l.z) > s.half.z) return false;
    t = root;
    normal = s.axis[1];
    return true;
}

// Finds the nearest points as fractions s and t along the two segments, each within 0 to 1.
// Segments of no length are handled apart because the general formulas divide by a and e.
float SegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                     Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0;
    } else if (a <= 1e-12f) {
        t = Clamp(f / e, 0, 1);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = Clamp(-c / a, 0, 1);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments make denom vanish; starting from s = 0 is then enough, as t and,
            // if needed, s are worked out again below.
            s = denom > 1e-12f ? Clamp((b * f - c * e) / denom, 0, 1) : 0;
            t = (b * s + f) / e;
            // Once t is forced to an end of the second segment, the earlier s no longer matches it
            // and must be solved again for that end point.
            if (t < 0) {
                t = 0;
                s = Clamp(-c / a, 0, 1);
            } else if (t > 1) {
                t = 1;
                s = Clamp((b - c) / a, 0, 1);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).Magnitude();
}

// Separating axis test: the boxes are apart if their projections leave a gap on one of 15
// directions, namely three face normals from each box and nine edge cross products. A plane takes
// part as a box with half.y 0.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    Vector3 d = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        float ra = 0, rb = 0;
        for (int k = 0; k < 3; ++k) {
            ra += a.half[k] * std::fabs(Vector3::Dot(a.axis[k], axis));
            rb += b.half[k] * std::fabs(Vector3::Dot(b.axis[k], axis));
        }
        // The small slack makes boxes that just touch count as overlapping despite rounding.
        return std::fabs(Vector3::Dot(d, axis)) > ra + rb + 1e-6f;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axis[i]) || separated(b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = Vector3::Cross(a.axis[i], b.axis[j]);
            float len = axis.Magnitude();
            // Parallel edges give a cross product near zero, which has no usable direction; the
            // face normals cover that case.
            if (len < 1e-6f) continue;
            // Scaling to unit length keeps the slack in world units, as for the face normals.
            if (separated(axis / len)) return false;
        }
    return true;
}

// Gap from a round shape's core to another shape.
float CoreGap(const WorldShape& round, const WorldShape& other) {
    // The distance already accounts for the other shape's own radius, so only this one's is
    // subtracted.
    if (round.kind == ShapeKind::Sphere) return ProbeSurface(other, round.center).distance - round.radius;
    Vector3 onSeg, onShape;
    return SegmentShapeDistance(round.SegmentA(), round.SegmentB(), other, onSeg, onShape) - round.radius;
}

}  // namespace

void DecomposeAxes(const Matrix4x4& m, Vector3 axes[3], Vector3& scale) {
    Vector3 cols[3] = {{m.m00, m.m10, m.m20}, {m.m01, m.m11, m.m21}, {m.m02, m.m12, m.m22}};
    const Vector3 fallback[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int i = 0; i < 3; ++i) {
        float len = cols[i].Magnitude();
        scale[i] = len;
        // A column of zero length gets a default axis, so the axes stay unit length while scale
        // records 0. Scale is never negative; a mirrored matrix shows only in the axis directions.
        axes[i] = SafeNormal(cols[i], len, fallback[i]);
    }
}

void WorldShape::ComputeBounds() {
    Vector3 ext;
    switch (kind) {
    case ShapeKind::Sphere:
        ext = Vector3(radius, radius, radius);
        break;
    case ShapeKind::Capsule: {
        Vector3 h = axis[1] * half.y;
        ext = Vector3(std::fabs(h.x) + radius, std::fabs(h.y) + radius, std::fabs(h.z) + radius);
        break;
    }
    case ShapeKind::Box:
    case ShapeKind::Plane:
        // Each world extent adds up how far the three half axes reach along it. A box with half
        // (1, 1, 1) turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 in x.
        for (int i = 0; i < 3; ++i)
            ext[i] = std::fabs(axis[0][i]) * half.x + std::fabs(axis[1][i]) * half.y + std::fabs(axis[2][i]) * half.z;
        break;
    }
    bounds.center = center;
    bounds.extents = ext;
}

SurfaceProbe ProbeSurface(const WorldShape& s, const Vector3& p) {
    switch (s.kind) {
    case ShapeKind::Sphere: return ProbeRound(s.center, s.radius, p);
    case ShapeKind::Capsule: return ProbeRound(ClosestPointOnSegment(s.SegmentA(), s.SegmentB(), p), s.radius, p);
    case ShapeKind::Box: return ProbeBox(s, p);
    case ShapeKind::Plane: return ProbePlane(s, p);
    }
    return {};
}

Vector3 ClosestPointOnShape(const WorldShape& s, const Vector3& p) {
    SurfaceProbe probe = ProbeSurface(s, p);
    return probe.distance <= 0 ? p : probe.point;
}

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    // A segment of no length would divide by zero below.
    if (len2 <= 1e-12f) return a;
    return a + ab * Clamp(Vector3::Dot(p - a, ab) / len2, 0, 1);
}

bool RaycastShape(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
    if (ray.direction.SqrMagnitude() == 0) return false;
    float t = 0;
    Vector3 n;
    switch (s.kind) {
    case ShapeKind::Sphere:
        // RaySphere and RayCapsule report a hit at 0 from inside, so deep origins are rejected
        // first. RayBox and RayPlane apply the tolerance themselves.
        if (ProbeSurface(s, ray.origin).distance < -kRayInsideTolerance) return false;
        if (!RaySphere(s.center, s.radius, ray, t)) return false;
        n = SafeNormal(ray.GetPoint(t) - s.center, s.radius, -ray.direction);
        break;
    case ShapeKind::Capsule:
        if (ProbeSurface(s, ray.origin).distance < -kRayInsideTolerance) return false;
        if (!RayCapsule(s, ray, t, n)) return false;
        break;
    case ShapeKind::Box:
        if (!RayBox(s, ray, t, n)) return false;
        break;
    case ShapeKind::Plane:
        if (!RayPlane(s, ray, t, n)) return false;
        break;
    }
    // A hit at exactly maxDistance counts. The outputs are written only after this test, so a miss
    // leaves the caller's values untouched.
    if (t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

float SegmentShapeDistance(const Vector3& a, const Vector3& b, const WorldShape& s, Vector3& onSegment,
                           Vector3& onShape) {
    switch (s.kind) {
    case ShapeKind::Sphere: {
        onSegment = ClosestPointOnSegment(a, b, s.center);
        SurfaceProbe p = ProbeRound(s.center, s.radius, onSegment);
        // When the segment reaches into the solid, both points coincide and the gap is 0.
        onShape = p.distance <= 0 ? onSegment : p.point;
        return std::max(0.0f, p.distance);
    }
    case ShapeKind::Capsule: {
        Vector3 c2;
        float d = SegmentSegment(a, b, s.SegmentA(), s.SegmentB(), onSegment, c2);
        SurfaceProbe p = ProbeRound(c2, s.radius, onSegment);
        onShape = p.distance <= 0 ? onSegment : p.point;
        return std::max(0.0f, d - s.radius);
    }
    case ShapeKind::Box:
    case ShapeKind::Plane:
        break;
    }
    // Alternating projections between two convex sets converge on their nearest points.
    Vector3 p = (a + b) * 0.5f;
    Vector3 q = ClosestPointOnShape(s, p);
    for (int i = 0; i < 24; ++i) {
        Vector3 next = ClosestPointOnSegment(a, b, q);
        Vector3 nextQ = ClosestPointOnShape(s, next);
        // Settled means the point moved less than 1e-6 units. The loop is capped at 24 rounds, as
        // convergence can be slow when segment and face are nearly parallel.
        bool settled = (next - p).SqrMagnitude() < 1e-12f;
        p = next;
        q = nextQ;
        if (settled) break;
    }
    float best = (p - q).Magnitude();
    onSegment = p;
    onShape = q;
    // The loop may stop short of the true minimum, so both ends are measured directly and win if
    // they are closer.
    for (const Vector3& end : {a, b}) {
        Vector3 qe = ClosestPointOnShape(s, end);
        float d = (end - qe).Magnitude();
        if (d < best) {
            best = d;
            onSegment = end;
            onShape = qe;
        }
    }
    return best;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.IsRound()) return CoreGap(a, b) <= 0;
    if (b.IsRound()) return CoreGap(b, a) <= 0;
    return BoxesOverlap(a, b);
}

}  // namespace eng
