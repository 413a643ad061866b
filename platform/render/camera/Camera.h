#pragma once
// A camera: the projection, the part of the screen it draws to and the conversions between
// world, viewport and screen space.
//   World space is left-handed; the camera looks along its transform's +z, with +y up. Its
//   transform's scale is ignored.
//   Viewport space: (0, 0) bottom-left to (1, 1) top-right of the camera's rect.
//   Screen space: pixels, origin bottom-left of the screen (Screen::width() x height()).
//   The z of a viewport or screen point is the distance in front of the camera along its
//   forward axis, in world units.
// Enabled cameras (active and enabled) are listed per engine in the order they were enabled.
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

enum class ClearMode { Skybox, SolidColor, Depth, Nothing };

/// Base cameras draw from scratch (clearing by their flags) and then their stack; overlay
/// cameras draw only as part of a base camera's stack.
enum class CameraRenderType { Base, Overlay };

class Camera : public Behaviour {
public:
    /// The tag that marks the main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    ~Camera() override = default;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    /// Every enabled camera of the current engine, in the order they were enabled.
    static std::vector<Camera*> AllCameras();
    /// The number of enabled cameras.
    static int AllCamerasCount();
    /// Advances whenever any camera's projection or rect is set (what a camera canvas's
    /// layout follows besides the camera's transform and the screen).
    static uint64_t ViewChangeCount();

    /// Orthographic (true) or perspective projection.
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool value);
    /// Vertical field of view in degrees (perspective), default 60; kept within (0, 179].
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    /// Half the vertical view size in world units (orthographic), default 5.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    /// The narrowest aspect (width over height) at which the view keeps its vertical extent; 0,
    /// the default, for none. On a narrower rect the view keeps the width it has at that aspect
    /// and grows taller instead, so what is framed for that aspect is not cut at the sides.
    /// FieldOfView and OrthographicSize stay the values set.
    float WidthKeptBelowAspect() const { return widthKeptBelowAspect_; }
    void SetWidthKeptBelowAspect(float aspect);
    /// Distance of the near clip plane, default 0.3.
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    /// Distance of the far clip plane, default 1000.
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }

    /// The drawn part of the screen in normalised coordinates, default (0, 0, 1, 1).
    const Rect& GetRect() const { return rect_; }
    void SetRect(const Rect& r);
    /// rect in pixels of the current screen, clipped to the screen.
    Rect PixelRect() const;
    /// Sets rect from a rectangle in pixels.
    void SetPixelRect(const Rect& pixels);
    /// Width of pixelRect in whole pixels.
    int PixelWidth() const;
    /// Height of pixelRect in whole pixels.
    int PixelHeight() const;
    /// Width over height of pixelRect (1 when the rect has no height).
    float Aspect() const;
    /// Half extents of the view at distance 1 (perspective) or of the view volume (orthographic),
    /// after WidthKeptBelowAspect.
    Vector2 ViewHalfExtents() const;

    /// Drawing order among cameras: lower depth draws first.
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    /// Bit mask of the layers this camera draws (bit n = layer n), default -1 (all).
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    /// True when the camera draws objects of the layer (0..31).
    bool DrawsLayer(int layer) const;
    ClearMode ClearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearMode f) { clearFlags_ = f; }
    const Color& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }

    CameraRenderType RenderType() const { return renderType_; }
    void SetRenderType(CameraRenderType t) { renderType_ = t; }
    /// Overlay cameras drawn after this base camera, in order (ignored on overlay cameras).
    std::vector<Ref<Camera>>& CameraStack() { return cameraStack_; }
    const std::vector<Ref<Camera>>& CameraStack() const { return cameraStack_; }

    /// Camera space to clip space (right-handed camera space looking down -z, clip depth -1..1).
    Matrix4x4 ProjectionMatrix() const;
    /// World space to camera space (right-handed: x right, y up, -z forward).
    Matrix4x4 WorldToCameraMatrix() const;
    /// Camera space to world space.
    Matrix4x4 CameraToWorldMatrix() const;

    /// World point to screen pixels; z = distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// World point to viewport coordinates; z = distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Screen point (z = distance in front of the camera) to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Viewport point (z = distance in front of the camera) to a world point.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// Screen pixels to viewport coordinates; z is kept.
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// Viewport coordinates to screen pixels; z is kept.
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// The ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen.x, screen.y, 0)); }
    /// The ray from the near plane through a viewport point (z ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector2& viewport) const { return ViewportPointToRay(Vector3(viewport.x, viewport.y, 0)); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float widthKeptBelowAspect_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect rect_{0, 0, 1, 1};
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    ClearMode clearFlags_ = ClearMode::Skybox;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<Ref<Camera>> cameraStack_;
};

}  // namespace eng
