#pragma once
// A polyline through positions, in world space or in the object's local space, with widths and
// colours interpolated from its start to its end.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/renderers/Renderer.h"

namespace eng {

class LineRenderer : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    /// Resizes the list (new points are zero; a negative count is 0).
    void SetPositionCount(int count);
    /// A point; an index out of range logs an error and gives zero.
    Vector3 GetPosition(int index) const;
    /// Sets a point; an index out of range logs an error and changes nothing.
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& Positions() const { return positions_; }
    /// Replaces every point.
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    float StartWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float EndWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    const Color& StartColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& EndColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }
    /// True: points are world positions; false: local to the object.
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
    /// Joins the last point back to the first.
    bool Loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }

    /// The points' box in world space; a point at the object's position without points.
    Bounds GetBounds() const override;

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

}  // namespace eng
