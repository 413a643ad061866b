#pragma once
// The root of a UI tree. A root canvas sizes and places its RectTransform:
//   ScreenSpaceOverlay: world space is screen pixels; the rect covers the screen, scaled by
//     scaleFactor (so its size in canvas units is the screen size / scaleFactor).
//   ScreenSpaceCamera: the rect covers the world camera's view at planeDistance in front of it,
//     facing it; without a world camera it behaves as an overlay.
//   WorldSpace: the rect is placed by its own transform; events go through worldCamera (or the
//     main camera).
// A nested canvas takes the root's mode and, unless it overrides sorting, its sorting order.
// A CanvasScaler on a root canvas sets its scaleFactor. The layout follows the screen and the
// camera every frame (laid out again only when the screen, the camera or the canvas rect
// changed), and at once when a setting of the canvas or its scaler changes.
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector2.h"

namespace eng {

class Camera;
class SceneObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;
    /// The mode of the root canvas (a nested canvas reports its root's).
    RenderMode GetRenderMode() const;
    void SetRenderMode(RenderMode m);
    /// The order among canvases (higher draws on top and is hit first): the root's, or its own
    /// when it is a root or overrides sorting.
    int SortingOrder() const;
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    /// The camera of a ScreenSpaceCamera or WorldSpace root (the root's for nested canvases).
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const;
    void SetPlaneDistance(float d);
    /// Screen pixels per canvas unit in effect (a CanvasScaler's when one is enabled).
    float ScaleFactor() const { return scaleFactor_; }
    /// The factor used without a scaler; 0 or less is taken as 1.
    void SetScaleFactor(float f);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    /// No enabled canvas above it.
    bool IsRootCanvas() const;
    /// The topmost enabled canvas of its tree (itself when root).
    Canvas* RootCanvas() const;
    /// The camera events are projected through: none for overlays (and camera mode without a
    /// camera), the world camera, or the main camera for a world canvas without one.
    Camera* EventCamera() const;
    /// True when the canvas is drawn after every camera, over everything (and hit before any
    /// other): an overlay, or a camera canvas without a world camera.
    bool DrawsAsOverlay() const;
    /// True when the camera draws the canvas in its own pass: the world camera of a camera
    /// canvas, or any camera for a world canvas; only when its culling mask holds the layer of
    /// the root canvas's object.
    bool IsDrawnBy(const Camera& camera) const;
    /// Where the canvas lies in front of the camera when its pass sorts it among the 3D content:
    /// the plane distance of a camera canvas, the depth of the root rect's centre for a world
    /// canvas.
    float DistanceFrom(const Camera& camera) const;
    /// The size in pixels the root canvas covers (the camera's pixel rect in camera mode).
    Vector2 PixelSize() const;
    RectTransform* GetRectTransform() const;

    /// Sizes and places a root canvas now (nothing for nested and world canvases).
    void UpdateLayout();
    /// UpdateLayout when what the layout of this root canvas depends on changed since it was
    /// laid out: the screen size, its camera's pose, lens or pixel size, or its own rect.
    void FollowScreen();

    /// The nearest enabled canvas on the object or above it, or null.
    static Canvas* Of(const SceneObject* object);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What a root canvas's layout was computed from, and the rect it left.
    struct LayoutKey {
        int screenWidth = -1;
        int screenHeight = -1;
        const Camera* camera = nullptr;
        uint64_t cameraStamp = 0;
        int cameraWidth = 0;
        int cameraHeight = 0;
        bool orthographic = false;
        float fieldOfView = 0;
        float orthographicSize = 0;
        float widthKeptBelowAspect = 0;
        uint64_t rectStamp = 0;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentLayoutKey(const RectTransform* rt) const;
    /// The enabled canvas above, null for a root (cached, see below).
    const Canvas* Above() const;

    // The canvas above and the root, kept while the hierarchy, the set of canvases and the
    // behaviours' enabled flags are as they were.
    mutable const Canvas* above_ = nullptr;
    mutable const Canvas* root_ = nullptr;
    mutable uint64_t aboveHierarchy_ = ~uint64_t(0), aboveCanvases_ = ~uint64_t(0), aboveEnabled_ = ~uint64_t(0);

    LayoutKey laidOut_;
    bool laidOutValid_ = false;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.f;
    float manualScale_ = 1.f;
    float scaleFactor_ = 1.f;  // in effect: the scaler's or the manual one
    float referencePixelsPerUnit_ = 100.f;
};

/// Creates a root canvas object (with a RectTransform) in the given mode; a world canvas at the origin.
SceneObject* CreateCanvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                         Camera* camera = nullptr);

}  // namespace eng
