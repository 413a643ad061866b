/*
 * Keeps a line's points and derives its world bounds from them. SetPositionCount sizes the list
 * and must come before SetPosition, which never grows it. An index out of range is logged; reads
 * then return zero and writes are dropped.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace eng {

// Negative counts become 0, since casting them to size_t would ask for a huge list. Points below
// the new count are kept.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer: position index " + std::to_string(index) + " out of range (count " +
                   std::to_string(positionCount()) + ")");
        return Vector3::zero();
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer: position index " + std::to_string(index) + " out of range (count " +
                   std::to_string(positionCount()) + ")");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform()->position(), Vector3::zero());
    const Transform* t = transform();
    auto world = [&](const Vector3& p) { return useWorldSpace_ ? p : t->TransformPoint(p); };
    // Starting from the first point, not a default box, keeps the world origin out of the result.
    Bounds out(world(positions_.front()), Vector3::zero());
    for (const Vector3& p : positions_) out.Encapsulate(world(p));
    return out;
}

}  // namespace eng
