#pragma once

#include "platform/math/Vector2.h"

namespace eng {

/// An axis-aligned 2D rectangle: position (x, y) of its minimum corner and its size. A negative
/// width or height is allowed (then xMin > xMax); most queries treat it as the engine does.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// The rectangle of zero size at the origin.
    static constexpr Rect Zero() { return {}; }
    /// The rectangle spanning [xmin, xmax] x [ymin, ymax].
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    /// Moves the left edge, keeping the right edge.
    constexpr void SetXMin(float v) { const float old = XMax(); x = v; width = old - x; }
    /// Moves the bottom edge, keeping the top edge.
    constexpr void SetYMin(float v) { const float old = YMax(); y = v; height = old - y; }
    /// Moves the right edge, keeping the left edge.
    constexpr void SetXMax(float v) { width = v - x; }
    /// Moves the top edge, keeping the bottom edge.
    constexpr void SetYMax(float v) { height = v - y; }
    /// Moves the rectangle so that its minimum corner is at p.
    constexpr void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
    /// Resizes the rectangle, keeping its minimum corner.
    constexpr void SetSize(const Vector2& s) { width = s.x; height = s.y; }
    /// Moves the rectangle so that its centre is at c.
    constexpr void SetCenter(const Vector2& c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }
    /// Moves the minimum corner, keeping the maximum corner.
    constexpr void SetMin(const Vector2& v) { SetXMin(v.x); SetYMin(v.y); }
    /// Moves the maximum corner, keeping the minimum corner.
    constexpr void SetMax(const Vector2& v) { SetXMax(v.x); SetYMax(v.y); }
    /// Sets all four fields.
    constexpr void Set(float x_, float y_, float w, float h) { x = x_; y = y_; width = w; height = h; }

    /// True when point lies inside: min edges included, max edges excluded.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    /// Contains; with allowInverse a negative width or height also counts.
    constexpr bool Contains(const Vector2& point, bool allowInverse) const {
        if (!allowInverse) return Contains(point);
        const bool inX = (width < 0.0f && point.x <= XMin() && point.x > XMax()) ||
                         (width >= 0.0f && point.x >= XMin() && point.x < XMax());
        const bool inY = (height < 0.0f && point.y <= YMin() && point.y > YMax()) ||
                         (height >= 0.0f && point.y >= YMin() && point.y < YMax());
        return inX && inY;
    }
    /// True when the two rectangles share interior area (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
    }
    /// Overlaps; with allowInverse both rectangles are first made positive in size.
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        return Positive(*this).Overlaps(Positive(other));
    }

    /// Exact equality of the four fields.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

private:
    static constexpr Rect Positive(Rect r) {
        if (r.width < 0.0f) { r.x += r.width; r.width = -r.width; }
        if (r.height < 0.0f) { r.y += r.height; r.height = -r.height; }
        return r;
    }
};

} // namespace eng
