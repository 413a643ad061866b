/*
 * Finds contact points by probing chosen points of one shape against the surface of the other.
 * Round shapes are probed by their core and the radius is subtracted afterwards; other shapes are
 * probed by their corners, in both directions. When the probing shape is b, the normals come out
 * reversed and are negated, so that callers see them pointing from b to a.
 */
#include "platform/physics/spatial/ContactGeneration.h"

#include <cmath>

#include "platform/math/FloatMath.h"

namespace eng {
namespace {

void AddProbe(const WorldShape& b, const Vector3& core, float radius, float margin, std::vector<ShapeContact>& out) {
    SurfaceProbe probe = ProbeSurface(b, core);
    // A core 0.4 from the surface with radius 0.5 gives -0.1, an overlap.
    float separation = probe.distance - radius;
    if (separation >= margin) return;
    out.push_back({probe.point, probe.normal, separation});
}

void RoundAgainst(const WorldShape& a, const WorldShape& b, float margin, std::vector<ShapeContact>& out) {
    if (a.kind == ShapeKind::Sphere) {
        AddProbe(b, a.center, a.radius, margin, out);
        return;
    }
    Vector3 ea = a.SegmentA(), eb = a.SegmentB();
    AddProbe(b, ea, a.radius, margin, out);
    AddProbe(b, eb, a.radius, margin, out);
    Vector3 onSegment, onShape;
    SegmentShapeDistance(ea, eb, b, onSegment, onShape);
    // The two ends are already probed, so a nearest point within 5% of radius plus half length of
    // an end would only double that contact. With radius 0.5 and half length 0.5 the limit is
    // 0.05.
    float nearEnd = 0.05f * (a.radius + a.half.y);
    if ((onSegment - ea).Magnitude() > nearEnd && (onSegment - eb).Magnitude() > nearEnd)
        AddProbe(b, onSegment, a.radius, margin, out);
}

// Fills corners and returns how many: 4 for a plane, 8 otherwise, so the caller's array needs room
// for 8.
int Corners(const WorldShape& s, Vector3* corners) {
    if (s.kind == ShapeKind::Plane) {
        int n = 0;
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) corners[n++] = s.center + s.axis[0] * (x * s.half.x) + s.axis[2] * (z * s.half.z);
        return n;
    }
    int n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                corners[n++] = s.center + s.axis[0] * (x * s.half.x) + s.axis[1] * (y * s.half.y) +
                               s.axis[2] * (z * s.half.z);
    return n;
}

// Half the extent of a box along a unit axis.
float RadiusAlong(const WorldShape& s, const Vector3& axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += std::fabs(Vector3::Dot(s.axis[i], axis)) * s.half[i];
    return r;
}

// The face axis of either box along which the two overlap least, pointing from b towards a.
Vector3 LeastOverlapAxis(const WorldShape& a, const WorldShape& b) {
    const Vector3 d = a.center - b.center;
    Vector3 best = b.axis[1];
    float bestOverlap = FloatMath::Infinity;
    for (const WorldShape* s : {&b, &a})
        for (const Vector3& axis : s->axis) {
            float along = Vector3::Dot(d, axis);
            // Unit boxes whose centres are 0.8 apart along a shared axis overlap by 0.5 + 0.5 -
            // 0.8 = 0.2 there. The value is negative when they are apart.
            float overlap = RadiusAlong(a, axis) + RadiusAlong(b, axis) - std::fabs(along);
            // The strict comparison lets b's axes, tried first, win ties.
            if (overlap < bestOverlap) {
                bestOverlap = overlap;
                best = along >= 0 ? axis : -axis;
            }
        }
    return best;
}

// A corner inside the other box is pushed out along the axis of least overlap: the face
// nearest to the corner alone can point sideways when the corner lies on an edge.
void PushAlong(const WorldShape& other, const Vector3& corner, const Vector3& outward, ShapeContact& contact) {
    // With a half extent of 1 along outward, a corner at 0.9 has separation -0.1, and the contact
    // point lands on the face at 1.
    float separation = Vector3::Dot(corner - other.center, outward) - RadiusAlong(other, outward);
    contact.normal = outward;
    contact.separation = separation;
    contact.point = corner - outward * separation;
}

}  // namespace

void GenerateContacts(const WorldShape& a, const WorldShape& b, float margin, std::vector<ShapeContact>& out) {
    if (a.IsRound()) {
        RoundAgainst(a, b, margin, out);
        return;
    }
    if (b.IsRound()) {
        size_t first = out.size();
        RoundAgainst(b, a, margin, out);
        // Only the entries added by this call are turned; out may already hold contacts of other
        // pairs.
        for (size_t i = first; i < out.size(); ++i) out[i].normal = -out[i].normal;
        return;
    }
    const bool boxes = a.kind == ShapeKind::Box && b.kind == ShapeKind::Box;
    const Vector3 axis = boxes ? LeastOverlapAxis(a, b) : Vector3::Up();
    Vector3 corners[8];
    int n = Corners(a, corners);
    for (int i = 0; i < n; ++i) {
        size_t before = out.size();
        AddProbe(b, corners[i], 0, margin, out);
        // AddProbe may add nothing, so the size is checked before back() is touched. Corners that
        // are near but still outside keep the probe's own normal.
        if (boxes && out.size() > before && out.back().separation <= 0) PushAlong(b, corners[i], axis, out.back());
    }
    size_t first = out.size();
    n = Corners(b, corners);
    for (int i = 0; i < n; ++i) {
        size_t before = out.size();
        AddProbe(a, corners[i], 0, margin, out);
        // Here b's corners leave a, so the axis is reversed; the loop below turns the normal back
        // to point from b to a.
        if (boxes && out.size() > before && out.back().separation <= 0) PushAlong(a, corners[i], -axis, out.back());
    }
    for (size_t i = first; i < out.size(); ++i) out[i].normal = -out[i].normal;
}

}  // namespace eng
