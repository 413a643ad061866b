/*
 * Finds the mask in force on an object and tests screen points against its rectangle.
 */
#include "platform/ui/RectMask.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectConversions.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* RectMask::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

bool RectMask::Contains(const Vector2& screen, const Camera* camera) const {
    RectTransform* rt = GetRectTransform();
    // Without a RectTransform no point counts as inside.
    return rt && RectConversions::RectangleContainsScreenPoint(*rt, screen, camera);
}

RectMask* RectMask::On(const SceneObject* go) {
    // The object must not be null. Disabled masks and those without a rectangle are passed over.
    for (RectMask* m : go->GetComponents<RectMask>())
        if (m->Enabled() && m->GetRectTransform()) return m;
    return nullptr;
}

}  // namespace eng
