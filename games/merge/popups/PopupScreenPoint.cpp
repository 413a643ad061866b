/*
 * Turns a UI transform's world position into a screen point, choosing the method by its root
 * canvas.
 */
#include "games/merge/popups/PopupScreenPoint.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"

namespace PopupScreenPoint {

eng::Vector3 Of(const eng::Transform* t) {
    if (!t) return eng::Vector3::Zero();
    eng::Canvas* canvas = eng::Canvas::Of(t->Owner());
    eng::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    // With no canvas, an overlay root or no world camera, cam is null and (300, 200, 0) becomes
    // (300, 200, 10).
    eng::Camera* cam = root && !root->DrawsAsOverlay() ? root->WorldCamera() : nullptr;
    if (cam) return cam->WorldToScreenPoint(t->Position());
    const eng::Vector3 p = t->Position();
    return {p.x, p.y, kOverlayDepth};
}

}  // namespace PopupScreenPoint
