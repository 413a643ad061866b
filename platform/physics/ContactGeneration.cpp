/*
 * Finds contacts between two shapes by probing the surface of one from sample points of the other.
 * Round shapes are sampled along their core and inflated by their radius; the others are sampled
 * at their corners, in both directions. Contacts are appended to the output, and those found with
 * the roles swapped have their normals negated so that all normals share one sense.
 */
#include "platform/physics/ContactGeneration.h"

namespace eng {
namespace {

void AddProbe(const WorldShape& b, const Vector3& core, float radius, float margin, std::vector<ShapeContact>& out) {
    SurfaceProbe probe = ProbeSurface(b, core);
    // A core point 0.3 from the surface with a radius of 0.5 gives -0.2, an overlap. With a
    // positive margin, shapes that are still slightly apart also produce contacts.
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
    // Near an end the middle probe would almost repeat that end's contact, so it is skipped there.
    // A radius of 0.5 and a half.y of 0.5 make the limit 0.05.
    float nearEnd = 0.05f * (a.radius + a.half.y);
    if ((onSegment - ea).Magnitude() > nearEnd && (onSegment - eb).Magnitude() > nearEnd)
        AddProbe(b, onSegment, a.radius, margin, out);
}

int Corners(const WorldShape& s, Vector3* corners) {
    if (s.kind == ShapeKind::Plane) {
        // A plane is sampled at four corners without using axis 1, so callers must loop to the
        // returned count, not to 8.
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

}  // namespace

void GenerateContacts(const WorldShape& a, const WorldShape& b, float margin, std::vector<ShapeContact>& out) {
    if (a.IsRound()) {
        RoundAgainst(a, b, margin, out);
        return;
    }
    if (b.IsRound()) {
        // The output may already hold contacts from earlier pairs, so only those added from this
        // index on are flipped.
        size_t first = out.size();
        RoundAgainst(b, a, margin, out);
        for (size_t i = first; i < out.size(); ++i) out[i].normal = -out[i].normal;
        return;
    }
    Vector3 corners[8];
    int n = Corners(a, corners);
    for (int i = 0; i < n; ++i) AddProbe(b, corners[i], 0, margin, out);
    size_t first = out.size();
    n = Corners(b, corners);
    for (int i = 0; i < n; ++i) AddProbe(a, corners[i], 0, margin, out);
    for (size_t i = first; i < out.size(); ++i) out[i].normal = -out[i].normal;
}

}  // namespace eng
