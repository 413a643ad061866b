#pragma once
// A transform laid out in its parent's rectangle. The anchors are fractions of the parent rect
// (min and max corner); the pivot is the fraction of its own rect that sits at the anchored
// position. The local position follows from them: its x and y are the pivot-weighted anchor
// point in the parent rect plus anchoredPosition (z is free). Under a parent that is not a
// RectTransform the parent rect is empty at the origin. Changes to anchors, pivot, size or the
// anchored position move the descendants with their rects at once.
// Setting the local or world position directly updates anchoredPosition; re-parenting without
// keeping the world pose keeps anchoredPosition (the rect moves with its new parent).
#include <array>
#include <string>

#include "platform/engine/scene/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

class SceneObject;

class RectTransform : public Transform {
public:
    /// The transform as a RectTransform, or null (no cast).
    static RectTransform* Of(Transform* t) {
        return t && t->Role() == ComponentRole::RectTransform ? static_cast<RectTransform*>(t) : nullptr;
    }
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() : Transform(ComponentRole::RectTransform) {}
    ~RectTransform() override = default;

    Vector2 AnchorMin() const;
    void SetAnchorMin(const Vector2& v);
    Vector2 AnchorMax() const;
    void SetAnchorMax(const Vector2& v);
    /// Both anchors at once (one relayout).
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 Pivot() const;
    void SetPivot(const Vector2& v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    /// The anchored position with the local z.
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);
    /// Size minus the size the anchors span in the parent rect.
    Vector2 SizeDelta() const;
    void SetSizeDelta(const Vector2& v);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& v);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& v);

    /// The rectangle in local space (its origin is the pivot).
    Rect GetRect() const;
    /// The parent's rect in the parent's local space (empty when the parent is no RectTransform).
    Rect ParentRect() const;
    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The same corners in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Resizes along an axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge, at an inset from it, with a size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// True when the local point (x, y) lies inside rect().
    bool ContainsLocalPoint(const Vector2& p) const;

    /// Recomputes the local position of this rect and every descendant from their layout.
    void ForceUpdateRectTransforms();

protected:
    void OnTransformChanged() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    void Adopt() const;
    /// Sets the local position from the layout; with children, lays the descendants out too.
    void Relayout(bool children = true);
    void RelayoutChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    // Kept equal to the local position minus the anchor reference.
    mutable Vector2 anchoredPosition_{0.f, 0.f};
    mutable uint64_t layoutParent_ = 0;  // handle of the parent the layout was last computed in
    mutable Vector2 lastLocal_{0.f, 0.f};
    mutable bool adopted_ = false;
    bool applying_ = false;
};

/// Creates an active UI object (with a RectTransform) under a parent, centred at its anchors.
SceneObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);

}  // namespace eng
