/*
 * Stores the line's points and derives their world box on request. The single-point accessors
 * check the index against the current count, so the list must be sized with SetPositionCount or
 * SetPositions before points are set one by one.
 */
#include "platform/render/renderers/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Transform.h"

namespace eng {

// The clamp comes before the cast because a negative int would become a huge size_t. Shrinking
// drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer: position index " + std::to_string(index) + " out of range (count " +
                   std::to_string(PositionCount()) + ")");
        return Vector3::Zero();
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer: position index " + std::to_string(index) + " out of range (count " +
                   std::to_string(PositionCount()) + ")");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Bounds LineRenderer::GetBounds() const {
    // Must precede the front() call below, which is undefined on an empty vector.
    if (positions_.empty()) return Bounds(GetTransform()->Position(), Vector3::Zero());
    const Transform* t = GetTransform();
    auto world = [&](const Vector3& p) { return useWorldSpace_ ? p : t->TransformPoint(p); };
    // Starting at the first point rather than at a default box keeps the world origin out of the
    // result unless the points reach it.
    Bounds out(world(positions_.front()), Vector3::Zero());
    for (const Vector3& p : positions_) out.Encapsulate(world(p));
    return out;
}

}  // namespace eng
