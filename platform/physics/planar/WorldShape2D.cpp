/*
 * Decides whether two circles or convex polygons overlap by looking for an axis on which their
 * projections leave a gap. One such axis proves them apart; if none of the candidates separates
 * them, they overlap. Two circles take a shortcut through the distance of their centers.
 */
#include "platform/physics/planar/WorldShape2D.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

struct Interval {
    float min, max;
};

// The axis need not have unit length: dot products grow with it, so a circle's radius is scaled to
// match. Radius 2 on axis (3, 4) reaches 2 * 5 = 10 to each side.
Interval Project(const WorldShape2D& s, const Vector2& axis) {
    if (s.circle) {
        float c = Vector2::Dot(s.center, axis);
        float r = s.radius * axis.Magnitude();
        return {c - r, c + r};
    }
    Interval out{Vector2::Dot(s.points[0], axis), Vector2::Dot(s.points[0], axis)};
    for (const Vector2& p : s.points) {
        float d = Vector2::Dot(p, axis);
        out.min = std::min(out.min, d);
        out.max = std::max(out.max, d);
    }
    return out;
}

bool SeparatedOn(const WorldShape2D& a, const WorldShape2D& b, const Vector2& axis) {
    // A near-zero axis, from coinciding corners or a circle centered on a corner, can prove
    // nothing, so it counts as not separating.
    if (axis.SqrMagnitude() < 1e-18f) return false;
    Interval ia = Project(a, axis), ib = Project(b, axis);
    // Strict comparisons make shapes that just touch count as overlapping.
    return ia.max < ib.min || ib.max < ia.min;
}

bool SeparatedByEdges(const WorldShape2D& poly, const WorldShape2D& a, const WorldShape2D& b) {
    size_t n = poly.points.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 edge = poly.points[(i + 1) % n] - poly.points[i];
        if (SeparatedOn(a, b, Vector2::Perpendicular(edge))) return true;
    }
    return false;
}

Vector2 NearestCorner(const WorldShape2D& poly, const Vector2& p) {
    Vector2 best = poly.points[0];
    for (const Vector2& q : poly.points)
        if ((q - p).SqrMagnitude() < (best - p).SqrMagnitude()) best = q;
    return best;
}

}  // namespace

bool ShapesOverlap2D(const WorldShape2D& a, const WorldShape2D& b) {
    if (!a.valid || !b.valid) return false;
    if (a.circle && b.circle) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= r * r;
    }
    // The world axes catch degenerate outlines (zero-size boxes) whose edges give no normal.
    if (SeparatedOn(a, b, Vector2::Right()) || SeparatedOn(a, b, Vector2::Up())) return false;
    if (!a.circle && SeparatedByEdges(a, a, b)) return false;
    if (!b.circle && SeparatedByEdges(b, a, b)) return false;
    // A circle can also be clear of a polygon past a corner, where no edge normal shows the gap;
    // the axis from the nearest corner to the center covers that case.
    if (a.circle) return !SeparatedOn(a, b, a.center - NearestCorner(b, a.center));
    if (b.circle) return !SeparatedOn(a, b, b.center - NearestCorner(a, b.center));
    return true;
}

bool ShapeContains2D(const WorldShape2D& s, const Vector2& point) {
    WorldShape2D dot;
    dot.valid = true;
    dot.circle = true;
    dot.center = point;
    return ShapesOverlap2D(s, dot);
}

}  // namespace eng
