/*
 * Sizes and places root canvases, and answers questions about nested ones from their root. Above
 * finds the enclosing canvas and caches it, and RootCanvas follows that chain to the top; mode,
 * camera and plane distance are read from there. Changing one of these settings calls UpdateLayout
 * at once, while FollowScreen compares a LayoutKey with the one saved by the last layout and
 * repeats the work when they differ. Enabling also registers the canvas with the event system, and
 * disabling removes it.
 */
#include "platform/ui/canvas/Canvas.h"

#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/math/FloatMath.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/canvas/RectTransform.h"

namespace eng {

namespace {
// Compared in Above to tell whether a cached canvas pointer may be out of date.
uint64_t canvasChanges = 0;  // canvases created or destroyed
}  // namespace

Canvas::Canvas() : Behaviour(ComponentRole::Canvas) { ++canvasChanges; }

Canvas::~Canvas() { ++canvasChanges; }

Canvas* Canvas::Of(const SceneObject* object) {
    // The role test makes the static_cast valid, as the Canvas constructor sets that role. A
    // disabled canvas is skipped and the climb goes on.
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
        for (const auto& component : t->Owner()->Components())
            if (component->Role() == ComponentRole::Canvas)
                if (auto* c = static_cast<Canvas*>(component.get()); c->Enabled()) return c;
    return nullptr;
}

const Canvas* Canvas::Above() const {
    const uint64_t hierarchy = Transform::HierarchyChangeCount(), enabled = Behaviour::EnabledChangeCount();
    // The counters are global, so a change anywhere in the scene refreshes this cache on its next
    // use. The stored copies start at the largest value, which makes the first call look up the
    // parent.
    if (aboveHierarchy_ != hierarchy || aboveCanvases_ != canvasChanges || aboveEnabled_ != enabled) {
        Transform* p = GetTransform()->Parent();
        above_ = p ? Of(p->Owner()) : nullptr;
        // Cleared here and filled in by RootCanvas when it is next needed.
        root_ = nullptr;
        aboveHierarchy_ = hierarchy;
        aboveCanvases_ = canvasChanges;
        aboveEnabled_ = enabled;
    }
    return above_;
}

bool Canvas::IsRootCanvas() const { return Above() == nullptr; }

Canvas* Canvas::RootCanvas() const {
    // Must come before root_ is read, because this call is what discards an outdated root.
    const Canvas* above = Above();
    if (!above) return const_cast<Canvas*>(this);
    if (!root_) root_ = above->RootCanvas();
    return const_cast<Canvas*>(root_);
}

RenderMode Canvas::GetRenderMode() const { return IsRootCanvas() ? renderMode_ : RootCanvas()->renderMode_; }

void Canvas::SetRenderMode(RenderMode m) {
    renderMode_ = m;
    UpdateLayout();
}

int Canvas::SortingOrder() const {
    if (IsRootCanvas() || overrideSorting_) return sortingOrder_;
    // Asks the nearest canvas above, not the root, so an override in between is inherited: under a
    // nested canvas that overrides with 5, the result is 5 even if the root has 0. The parent
    // exists, since a canvas without one is a root.
    return Of(GetTransform()->Parent()->Owner())->SortingOrder();
}

void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }

Camera* Canvas::WorldCamera() const { return IsRootCanvas() ? worldCamera_.Get() : RootCanvas()->worldCamera_.Get(); }

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdateLayout();
}

float Canvas::PlaneDistance() const { return IsRootCanvas() ? planeDistance_ : RootCanvas()->planeDistance_; }

void Canvas::SetPlaneDistance(float d) {
    planeDistance_ = d;
    UpdateLayout();
}

void Canvas::SetScaleFactor(float f) {
    manualScale_ = f > 0 ? f : 1.f;
    UpdateLayout();
}

Camera* Canvas::EventCamera() const {
    switch (GetRenderMode()) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return WorldCamera();
        case RenderMode::WorldSpace: return WorldCamera() ? WorldCamera() : Camera::Main();
    }
    return nullptr;
}

bool Canvas::DrawsAsOverlay() const {
    RenderMode mode = GetRenderMode();
    return mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !WorldCamera());
}

bool Canvas::IsDrawnBy(const Camera& camera) const {
    const Canvas* root = RootCanvas();
    if (!camera.DrawsLayer(root->Owner()->Layer())) return false;
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay: return false;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera_.Get() == &camera;
        case RenderMode::WorldSpace: return true;
    }
    return false;
}

float Canvas::DistanceFrom(const Camera& camera) const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ != RenderMode::WorldSpace) return root->planeDistance_;
    RectTransform* rt = root->GetRectTransform();
    if (!rt) return camera.WorldToScreenPoint(root->GetTransform()->Position()).z;
    Vector3 centre;
    // Four corners at a quarter weight each average to the centre of the rectangle.
    for (const Vector3& corner : rt->GetWorldCorners()) centre += corner * 0.25f;
    return camera.WorldToScreenPoint(centre).z;
}

Vector2 Canvas::PixelSize() const {
    Canvas* root = RootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = root->worldCamera_.Get())
            return {static_cast<float>(cam->PixelWidth()), static_cast<float>(cam->PixelHeight())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

RectTransform* Canvas::GetRectTransform() const { return RectTransform::Of(GetTransform()); }

Canvas::LayoutKey Canvas::CurrentLayoutKey(const RectTransform* rt) const {
    LayoutKey key;
    key.screenWidth = Screen::Width();
    key.screenHeight = Screen::Height();
    // The camera fields keep their defaults in the other modes or without a camera, so moving a
    // camera does not make an overlay lay itself out again.
    if (renderMode_ == RenderMode::ScreenSpaceCamera)
        if (const Camera* cam = worldCamera_.Get()) {
            key.camera = cam;
            key.cameraStamp = cam->GetTransform()->ChangeStamp();
            key.cameraWidth = cam->PixelWidth();
            key.cameraHeight = cam->PixelHeight();
            key.orthographic = cam->Orthographic();
            key.fieldOfView = cam->FieldOfView();
            key.orthographicSize = cam->OrthographicSize();
            key.widthKeptBelowAspect = cam->WidthKeptBelowAspect();
        }
    key.rectStamp = rt->ChangeStamp();
    key.anchorMin = rt->AnchorMin();
    key.anchorMax = rt->AnchorMax();
    key.pivot = rt->Pivot();
    key.sizeDelta = rt->SizeDelta();
    return key;
}

void Canvas::FollowScreen() {
    // A world canvas takes nothing from the screen, so one layout is enough.
    if (renderMode_ == RenderMode::WorldSpace && laidOutValid_) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // A nested canvas is left invalid by UpdateLayout, so it passes this test on later calls and
    // is laid out once it becomes a root.
    if (laidOutValid_ && CurrentLayoutKey(rt) == laidOut_) return;
    UpdateLayout();
}

void Canvas::UpdateLayout() {
    // Cleared first, so that the early return below leaves the canvas marked as not laid out.
    laidOutValid_ = false;
    RectTransform* rt = GetRectTransform();
    if (!rt || !IsRootCanvas()) return;
    if (renderMode_ == RenderMode::WorldSpace) {
        scaleFactor_ = 1.f;
        laidOutValid_ = true;
        return;
    }
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    Vector2 px = PixelSize();
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->IsActiveAndEnabled() ? scaler->ComputeScaleFactor(px) : manualScale_;
    // The size is divided by s below; zero, negative, NaN and infinite factors fall back to 1.
    if (!(s > 0) || !std::isfinite(s)) s = 1.f;
    scaleFactor_ = s;

    // With both anchors at one point, sizeDelta is the size itself, and the central pivot lets the
    // position below stand for the centre. Values that already match are not written again.
    if (!(rt->AnchorMin() == Vector2::Zero()) || !(rt->AnchorMax() == Vector2::Zero()))
        rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
    if (!(rt->Pivot() == Vector2(0.5f, 0.5f))) rt->SetPivot(Vector2(0.5f, 0.5f));
    // At 1920 x 1080 pixels and a factor of 2 the rect is 960 x 540 units, which the scale of 2
    // brings back to the full screen.
    Vector2 size = px / s;
    if (!(rt->SizeDelta() == size)) rt->SetSizeDelta(size);

    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float unit = s;
    if (cam) {
        float d = planeDistance_;
        Transform* ct = cam->GetTransform();
        const float halfHeight = cam->ViewHalfExtents().y;
        // A perspective view grows with distance, an orthographic one does not. With a half height
        // of 0.5 at distance 100 the view is 100 high; for 1000 pixels and s = 2 the unit is 0.2,
        // and the rect's 500 units cover those 100 exactly.
        float viewHeight = cam->Orthographic() ? 2.f * halfHeight : 2.f * d * halfHeight;
        unit = px.y > 0 ? viewHeight * s / px.y : 1.f;
        position = ct->Position() + ct->Forward() * d;
        rotation = ct->Rotation();
    } else {
        // One world unit is one pixel here, so the centre lies at half the screen size.
        position = Vector3(px.x * 0.5f, px.y * 0.5f, 0.f);
    }
    if (!(rt->LocalScale() == Vector3(unit, unit, unit))) rt->SetLocalScale(Vector3(unit, unit, unit));
    if (!(rt->Rotation() == rotation)) rt->SetRotation(rotation);
    if (!(rt->Position() == position)) rt->SetPosition(position);
    // Taken after the writes above, or the canvas's own changes to its rect would look like a
    // reason for another layout.
    laidOut_ = CurrentLayoutKey(rt);
    laidOutValid_ = true;
}

void Canvas::OnCreate() {
    // UpdateLayout does nothing without a RectTransform, so one is added if the object lacks it.
    if (!GetRectTransform()) Owner()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    EventSystem::Current().RegisterCanvas(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    // There may be no event system left when the canvas is disabled, and then there is nothing to
    // unregister from.
    if (EventSystem* es = EventSystem::TryCurrent()) es->UnregisterCanvas(this);
}

SceneObject* CreateCanvas(const std::string& name, RenderMode mode, Camera* camera) {
    SceneObject* object = CreateUIObject(name, nullptr);
    auto* c = object->AddComponent<Canvas>();
    // The camera goes in before the mode, so the layout made on switching to camera mode can
    // already use it.
    c->SetWorldCamera(camera);
    c->SetRenderMode(mode);
    // Enabled as an overlay first, it was laid out on the screen; a world canvas starts at the origin.
    if (mode == RenderMode::WorldSpace) object->GetTransform()->SetPosition(Vector3::Zero());
    return object;
}

}  // namespace eng
