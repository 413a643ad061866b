/*
 * Lays out a root canvas so that its rectangle covers the screen or a camera's view, and lets
 * nested canvases take mode, camera and plane distance from that root. The setters that affect
 * layout, and enabling, run UpdateLayout, which derives scale, size and placement again from the
 * current state. Which canvas is the root is worked out from the parent chain at each query, not
 * stored.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/math/FloatMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// Searches the object itself first, then its ancestors. Disabled canvases are passed over, and a
// null object gives null.
Canvas* Canvas::Of(const SceneObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

// The search starts at the parent, since starting here would find this canvas. Under a disabled
// canvas only, this one counts as a root.
bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !Of(p->gameObject());
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (!c->isRootCanvas()) c = Of(c->transform()->parent()->gameObject());
    return const_cast<Canvas*>(c);
}

RenderMode Canvas::renderMode() const { return isRootCanvas() ? renderMode_ : rootCanvas()->renderMode_; }

void Canvas::SetRenderMode(RenderMode m) {
    renderMode_ = m;
    UpdateLayout();
}

// Climbs from canvas to canvas until one overrides sorting or is the root, and takes its order.
int Canvas::sortingOrder() const {
    if (isRootCanvas() || overrideSorting_) return sortingOrder_;
    return Of(transform()->parent()->gameObject())->sortingOrder();
}

void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }

Camera* Canvas::worldCamera() const { return isRootCanvas() ? worldCamera_.Get() : rootCanvas()->worldCamera_.Get(); }

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdateLayout();
}

float Canvas::planeDistance() const { return isRootCanvas() ? planeDistance_ : rootCanvas()->planeDistance_; }

void Canvas::SetPlaneDistance(float d) {
    planeDistance_ = d;
    UpdateLayout();
}

void Canvas::SetScaleFactor(float f) {
    // Zero, negative and NaN all fail the comparison and become 1. The value is used only when no
    // active CanvasScaler supplies one.
    manualScale_ = f > 0 ? f : 1.f;
    UpdateLayout();
}

Camera* Canvas::eventCamera() const {
    switch (renderMode()) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return worldCamera();
        // Only world space falls back to the main camera; in camera mode a missing camera gives
        // null.
        case RenderMode::WorldSpace: return worldCamera() ? worldCamera() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::pixelSize() const {
    Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = root->worldCamera_.Get())
            return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Does nothing for a nested canvas. World space only resets the scale factor and keeps the
// transform as placed. Camera mode without a camera is laid out like an overlay.
void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    if (renderMode_ == RenderMode::WorldSpace) {
        scaleFactor_ = 1.f;
        return;
    }
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    Vector2 px = pixelSize();
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->isActiveAndEnabled() ? scaler->ComputeScaleFactor(px) : manualScale_;
    // Written as a negation to catch NaN too; s divides the pixel size below.
    if (!(s > 0) || !std::isfinite(s)) s = 1.f;
    scaleFactor_ = s;

    // Here and below, a setter is called only on a difference, so values already in place are not
    // written again.
    if (!(rt->anchorMin() == Vector2::zero()) || !(rt->anchorMax() == Vector2::zero()))
        rt->SetAnchors(Vector2::zero(), Vector2::zero());
    if (!(rt->pivot() == Vector2(0.5f, 0.5f))) rt->SetPivot(Vector2(0.5f, 0.5f));
    // Size in canvas units: 1920x1080 pixels at scale 2 give 960x540.
    Vector2 size = px / s;
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);

    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float unit = s;
    if (cam) {
        float d = planeDistance_;
        Transform* ct = cam->transform();
        // Height of the view in world units: orthographicSize is half of it, and a perspective
        // view widens with the distance d.
        float viewHeight = cam->orthographic() ? 2.f * cam->orthographicSize()
                                               : 2.f * d * std::tan(cam->fieldOfView() * 0.5f * FloatMath::Deg2Rad);
        // World size of one canvas unit. With an orthographic size of 5, 1080 pixels and scale 2
        // it is 10 * 2 / 1080, about 0.0185, and the 540 units of height then span the view's 10.
        unit = px.y > 0 ? viewHeight * s / px.y : 1.f;
        position = ct->position() + ct->forward() * d;
        rotation = ct->rotation();
    } else {
        // Without a camera one world unit is one pixel. The pivot is central, so 1920x1080 is
        // placed at (960, 540).
        position = Vector3(px.x * 0.5f, px.y * 0.5f, 0.f);
    }
    if (!(rt->localScale() == Vector3(unit, unit, unit))) rt->SetLocalScale(Vector3(unit, unit, unit));
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    if (!(rt->position() == position)) rt->SetPosition(position);
}

void Canvas::OnCreate() {
    // UpdateLayout gives up without a RectTransform, so a plain object gets one here.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    EventSystem::Current().RegisterCanvas(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    if (EventSystem* es = EventSystem::TryCurrent()) es->UnregisterCanvas(this);
}

SceneObject* CreateCanvas(const std::string& name, RenderMode mode, Camera* camera) {
    SceneObject* go = CreateUIObject(name, nullptr);
    auto* c = go->AddComponent<Canvas>();
    // The camera goes in before the mode, so the layout run by SetRenderMode already has it. A
    // null camera is accepted.
    c->SetWorldCamera(camera);
    c->SetRenderMode(mode);
    return go;
}

}  // namespace eng
