/*
 * Ties a mask to the rect of its own object: the hit test fails when there is no such rect, and
 * the lookup passes over masks that cannot clip.
 */
#include "platform/ui/canvas/RectMask.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/RectConversions.h"
#include "platform/ui/canvas/RectTransform.h"

namespace eng {

RectTransform* RectMask::GetRectTransform() const { return RectTransform::Of(GetTransform()); }

bool RectMask::Contains(const Vector2& screen, const Camera* camera) const {
    RectTransform* rt = GetRectTransform();
    return rt && RectConversions::RectangleContainsScreenPoint(*rt, screen, camera);
}

RectMask* RectMask::On(const SceneObject* object) {
    // The search goes on past a disabled mask, so it does not hide an enabled one.
    for (RectMask* m : object->GetComponents<RectMask>())
        if (m->Enabled() && m->GetRectTransform()) return m;
    return nullptr;
}

}  // namespace eng
