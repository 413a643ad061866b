#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace eng {

/// An axis-aligned box given by its centre and extents (half its size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    /// A box of the given full size around center.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    /// Full size (twice the extents).
    constexpr Vector3 Size() const { return extents * 2.0f; }
    /// Resizes the box around its centre.
    constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
    /// Minimum corner.
    constexpr Vector3 Min() const { return center - extents; }
    /// Maximum corner.
    constexpr Vector3 Max() const { return center + extents; }
    /// Moves the minimum corner, keeping the maximum corner.
    constexpr void SetMin(const Vector3& v) { SetMinMax(v, Max()); }
    /// Moves the maximum corner, keeping the minimum corner.
    constexpr void SetMax(const Vector3& v) { SetMinMax(Min(), v); }
    /// The box spanning min to max.
    constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    /// Grows the box to include point.
    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    /// Grows the box to include another box.
    constexpr void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    /// True when point is inside or on the surface.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    /// True when b lies inside the box or on its surface.
    constexpr bool Contains(const Bounds& b) const {
        const Vector3 mn = Min(), mx = Max(), bmn = b.Min(), bmx = b.Max();
        return bmn.x >= mn.x && bmn.y >= mn.y && bmn.z >= mn.z && bmx.x <= mx.x && bmx.y <= mx.y && bmx.z <= mx.z;
    }
    /// True when the boxes overlap or touch.
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 mn = Min(), mx = Max(), bmn = b.Min(), bmx = b.Max();
        return mn.x <= bmx.x && mx.x >= bmn.x && mn.y <= bmx.y && mx.y >= bmn.y && mn.z <= bmx.z && mx.z >= bmn.z;
    }
    /// True when ray hits the box.
    bool IntersectRay(const Ray& ray) const { float d; return IntersectRay(ray, d); }
    /// True when ray hits the box; distance is how far along the ray it enters (0 when the
    /// origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;

    /// Equal when centre and extents are equal (approximately, as Vector3 ==).
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

} // namespace eng
