#pragma once
// Clips a UI subtree to a rect: the graphics of the object and its descendants are drawn only
// inside the object's rect, and the event system ignores raycast targets under a point outside
// it. Masks nest (what is drawn lies inside every enabled mask above). The clip is the screen
// bounding box of the rect as the drawing camera sees it. A disabled mask, or one on an object
// without a RectTransform, counts as absent.
#include "platform/engine/scene/Component.h"
#include "platform/math/Vector2.h"

namespace eng {

class Camera;
class RectTransform;
class SceneObject;

class RectMask : public Behaviour {
public:
    RectMask() : Behaviour(ComponentRole::RectMask) {}
    /// The object's RectTransform, or null when it has a plain transform.
    RectTransform* GetRectTransform() const;
    /// True when the screen point falls inside the rect, projected through the camera (none
    /// for overlay canvases).
    bool Contains(const Vector2& screen, const Camera* camera) const;

    /// The first enabled mask on the object that has a rect, or null.
    static RectMask* On(const SceneObject* object);
};

}  // namespace eng
