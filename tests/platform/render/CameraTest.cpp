/*
 * Checks the conversions between world, screen and viewport points, the rays, the matrices and the
 * list of cameras against values worked out by hand or against each other. The fixture fixes the
 * screen size first, and the pixel values rest on it, so a test that needs another size sets it
 * before it converts points. Screen and viewport points start at the bottom left and carry in z
 * the distance along the view axis, which is what makes the way back to the world possible.
 * Cameras register themselves in a shared list, where their order decides which one is the main
 * camera.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/math/MathExpect.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "support/EngineFixture.h"

using namespace eng;
using eng::test::Near;

namespace {

// A 1000 x 500 screen: aspect 2. With a 90 degree field of view the view at distance d spans
// d vertically up and down from the centre and 2d to each side.
class CameraTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs after the base set-up, so the size holds when a test begins.
        Screen::SetSize(1000, 500);
    }

    Camera* MakeCamera(const Vector3& position, const Vector3& euler = Vector3::Zero(), const std::string& tag = "") {
        SceneObject* object = SceneObject::Create("Camera");
        // The tag is set before the camera is added, so the camera carries it from the moment it
        // is enabled.
        if (!tag.empty()) object->SetTag(tag);
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }

    Camera* Perspective() {
        // From z = -10 the plane z = 0 lies at distance 10, where the view spans 20 to each side
        // and 10 up and down.
        Camera* c = MakeCamera({0, 0, -10});
        c->SetFieldOfView(90);
        return c;
    }

    Camera* Orthographic() {
        Camera* c = MakeCamera({1, 2, -10});
        c->SetOrthographic(true);
        // The size is half the height of the view. With aspect 2 the camera at (1, 2) sees x from
        // -9 to 11 and y from -3 to 7.
        c->SetOrthographicSize(5);
        return c;
    }
};

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector3 world;
    Vector3 screen;
};

TEST_F(CameraTest, WorldToScreenMatchesHandComputedValues) {
    // The point (5, 2.5, 0) lies a quarter of the way to the right and top edges, so x is 500 +
    // 0.25 * 500 = 625 and y is 250 + 0.25 * 250 = 312.5. At distance 20 the view is twice as
    // large and the offsets halve. The orthographic (6, 4.5) is 5 of 10 to the right and 2.5 of 5
    // up, giving (750, 375) at any depth.
    const ProjectionCase cases[] = {
        {"perspective origin is the centre", false, {0, 0, 0}, {500, 250, 10}},
        {"perspective quarter right and up", false, {5, 2.5f, 0}, {625, 312.5f, 10}},
        {"perspective farther shrinks", false, {5, 2.5f, 10}, {562.5f, 281.25f, 20}},
        {"perspective left edge", false, {-20, 0, 0}, {0, 250, 10}},
        {"orthographic camera position is the centre", true, {1, 2, 0}, {500, 250, 10}},
        {"orthographic ignores depth", true, {6, 4.5f, 3}, {750, 375, 13}},
        {"orthographic bottom-left corner", true, {-9, -3, 40}, {0, 0, 50}},
    };
    Camera* perspective = Perspective();
    Camera* orthographic = Orthographic();
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Camera* cam = c.orthographic ? orthographic : perspective;
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f));
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(c.screen), c.world, 1e-4f));
        // Viewport x and y are fractions of the screen, while z stays a distance. Pixel (625,
        // 312.5) becomes (0.625, 0.625).
        const Vector3 viewport(c.screen.x / 1000, c.screen.y / 500, c.screen.z);
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(c.world), viewport, 1e-5f));
        EXPECT_TRUE(Near(cam->ViewportToWorldPoint(viewport), c.world, 1e-4f));
    }
}

TEST_F(CameraTest, RotatedCameraUsesLeftHandedAxes) {
    // Turned 90 degrees about y the camera looks along +x and its right is -z.
    Camera* cam = MakeCamera({0, 0, 0}, {0, 90, 0});
    cam->SetFieldOfView(90);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({10, 0, 0}), {500, 250, 10}, 1e-3f));
    // At z = -5 the point is 5 to the right of the axis, a quarter of the half width of 20 at
    // distance 10, hence 625. A mirrored right axis would give 375.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({10, 0, -5}), {625, 250, 10}, 1e-3f));
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({10, 5, 0}), {500, 375, 10}, 1e-3f));
}

TEST_F(CameraTest, ProjectAndUnprojectReturnToThePoint) {
    Camera* perspective = MakeCamera({3, -2, 7}, {20, -35, 10});
    perspective->SetFieldOfView(50);
    Camera* orthographic = MakeCamera({-4, 1, 2}, {-30, 120, 0});
    orthographic->SetOrthographic(true);
    orthographic->SetOrthographicSize(3.5f);
    const std::vector<Vector3> points = {{0, 0, 0}, {1.5f, -2, 3}, {-7, 4, 12}, {10, 10, -3}};
    for (const Camera* cam : {static_cast<const Camera*>(perspective), static_cast<const Camera*>(orthographic)}) {
        for (const Vector3& p : points) {
            const Vector3 screen = cam->WorldToScreenPoint(p);
            // A perspective view divides by the depth, so points at or behind the camera have no
            // usable screen position. An orthographic view has no such division, and its points
            // are tested at negative depths too.
            if (!cam->Orthographic() && screen.z <= 0) continue;  // behind a perspective camera
            SCOPED_TRACE(std::string(cam->Orthographic() ? "orthographic " : "perspective ") + std::to_string(p.x));
            EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), p, 1e-3f));
            const Vector3 viewport = cam->ScreenToViewportPoint(screen);
            EXPECT_TRUE(Near(cam->ViewportToScreenPoint(viewport), screen, 1e-3f));
        }
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    Camera* perspective = MakeCamera({3, -2, 7}, {20, -35, 10});
    Camera* orthographic = MakeCamera({-4, 1, 2}, {-30, 120, 0});
    orthographic->SetOrthographic(true);
    const Vector3 p(1.5f, -2, 3);
    for (const Camera* cam : {static_cast<const Camera*>(perspective), static_cast<const Camera*>(orthographic)}) {
        SCOPED_TRACE(cam->Orthographic() ? "orthographic" : "perspective");
        const Vector3 viewport = cam->WorldToViewportPoint(p);
        // The view matrix only rotates and moves, so the 3x4 product is enough. The projection
        // below needs MultiplyPoint, which also divides by w.
        const Vector3 inCamera = cam->WorldToCameraMatrix().MultiplyPoint3x4(p);
        EXPECT_NEAR(-inCamera.z, viewport.z, 1e-4f);  // camera space looks down -z
        // The matrices apply from right to left: first into camera space, then the projection.
        const Vector3 ndc = (cam->ProjectionMatrix() * cam->WorldToCameraMatrix()).MultiplyPoint(p);
        // Normalized device coordinates run from -1 to 1 and the viewport from 0 to 1, so -1 maps
        // to 0 and 1 to 1.
        EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-4f);
        EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-4f);
        EXPECT_TRUE(Near(cam->CameraToWorldMatrix().MultiplyPoint3x4(inCamera), p, 1e-4f));
    }
}

// A view framed for 9:16 keeps its width on a taller screen: the point at the right edge at 9:16
// stays at the right edge at 9:20, and the view grows taller instead; at 9:16 and wider nothing
// changes. The matrices and the rays follow the same view.
TEST_F(CameraTest, WidthKeptBelowAnAspectKeepsTheSidesOnTallerScreens) {
    const float framed = 9.0f / 16.0f;
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        // Exactly 9:16. It is set again in each round because the previous one ends on a wide
        // screen.
        Screen::SetSize(540, 960);
        Camera* cam = MakeCamera({0, 0, -10});
        cam->SetOrthographic(ortho);
        cam->SetFieldOfView(60);
        // The edge and top points are taken before the width is kept, so they record the plain
        // view that the later checks compare with.
        const Vector3 edge = cam->ViewportToWorldPoint({1, 0.5f, 10});
        const Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
        cam->SetWidthKeptBelowAspect(framed);
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(edge), {1, 0.5f, 10}, 1e-4f));
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(top), {0.5f, 1, 10}, 1e-4f));
        Screen::SetSize(540, 1200);
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(edge), {1, 0.5f, 10}, 1e-4f));
        // The screen is 1200 / 960 = 1.25 times as tall at the same width, so the old top edge now
        // lies at 0.5 + 0.5 * 0.8 = 0.9.
        EXPECT_NEAR(cam->WorldToViewportPoint(top).y, 0.5f + 0.5f * 960 / 1200, 1e-4f);
        // The wider angle is used for the view alone, and the getter still returns the value that
        // was set.
        EXPECT_FLOAT_EQ(cam->FieldOfView(), 60);
        const Vector3 ndc = (cam->ProjectionMatrix() * cam->WorldToCameraMatrix()).MultiplyPoint(edge);
        EXPECT_NEAR(ndc.x, 1, 1e-4f);
        EXPECT_NEAR(ndc.y, 0, 1e-4f);
        const Ray ray = cam->ViewportPointToRay(Vector2(1, 0.5f));
        // The cross product is zero when the edge point lies on the line of the ray, wherever on
        // that line the ray starts.
        EXPECT_NEAR(Vector3::Cross(ray.direction, edge - ray.origin).Magnitude(), 0, 1e-3f);
        Screen::SetSize(960, 540);  // wider: the set field of view rules
        // Switching the fit off gives the plain view on this screen as a reference. Switching it
        // back on must change nothing, as 16:9 is wider than 9:16.
        cam->SetWidthKeptBelowAspect(0);
        const Vector3 wide = cam->WorldToViewportPoint(top);
        cam->SetWidthKeptBelowAspect(framed);
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(top), wide, 1e-6f));
        // A negative aspect is stored as 0, the value that means off.
        cam->SetWidthKeptBelowAspect(-1);  // no fit
        EXPECT_EQ(cam->WidthKeptBelowAspect(), 0);
    }
}

TEST_F(CameraTest, RayThroughTheScreenCentreIsTheForwardAxis) {
    Camera* perspective = MakeCamera({3, -2, 7}, {20, -35, 10});
    Camera* orthographic = MakeCamera({-4, 1, 2}, {-30, 120, 0});
    orthographic->SetOrthographic(true);
    for (const Camera* cam : {static_cast<const Camera*>(perspective), static_cast<const Camera*>(orthographic)}) {
        SCOPED_TRACE(cam->Orthographic() ? "orthographic" : "perspective");
        const Vector3 forward = cam->GetTransform()->Forward();
        const Ray ray = cam->ScreenPointToRay(Vector2(500, 250));
        EXPECT_TRUE(Near(ray.direction, forward));
        // Rays start on the near clip plane and not at the camera position, for both kinds of
        // projection.
        EXPECT_TRUE(Near(ray.origin, cam->GetTransform()->Position() + forward * cam->NearClipPlane(), 1e-4f));
        const Ray viewportRay = cam->ViewportPointToRay(Vector2(0.5f, 0.5f));
        EXPECT_TRUE(Near(viewportRay.direction, forward));
    }
}

TEST_F(CameraTest, RaysOffCentrePassThroughTheScreenPoint) {
    Camera* perspective = Perspective();
    const Ray ray = perspective->ScreenPointToRay(Vector2(625, 312.5f));
    // Reaches (5, 2.5, 0), the point that projects there, at distance 10 along the view axis.
    const float along = (10.0f - perspective->NearClipPlane()) / ray.direction.z;
    // The ray starts at the near plane, so 10 minus that distance is left along z. Dividing by
    // direction.z turns it into a length along the slanted ray.
    EXPECT_TRUE(Near(ray.GetPoint(along), {5, 2.5f, 0}, 1e-4f));

    Camera* orthographic = Orthographic();
    // Orthographic rays all run forward, and the pixel moves the origin instead: (750, 375) starts
    // at x = 1 + 5 and y = 2 + 2.5.
    const Ray parallel = orthographic->ScreenPointToRay(Vector2(750, 375));
    EXPECT_TRUE(Near(parallel.direction, Vector3::Forward()));
    EXPECT_TRUE(Near(parallel.origin, {6, 4.5f, -10 + orthographic->NearClipPlane()}, 1e-4f));
}

TEST_F(CameraTest, ViewportRectMapsToItsPartOfTheScreen) {
    Camera* cam = Perspective();
    // The right half of the screen is 500 x 500 pixels, so the aspect drops from 2 to 1 and the
    // view at distance 10 spans 10 to each side.
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(cam->PixelRect(), Rect(500, 0, 500, 500));
    EXPECT_EQ(cam->PixelWidth(), 500);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    // The point is half way to the right and top edges, at 0.75 of the rectangle. The rectangle's
    // own offset is added: 500 + 0.75 * 500 = 875.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({5, 5, 0}), {875, 375, 10}, 1e-3f));
    EXPECT_TRUE(Near(cam->ScreenToViewportPoint({875, 375, 10}), {0.75f, 0.75f, 10}));

    cam->SetPixelRect(Rect(0, 0, 250, 500));
    EXPECT_EQ(cam->GetRect(), Rect(0, 0, 0.25f, 1));
    // The width is cut from 1 to 0.5 at the right edge. The part below the screen is cut as well,
    // which leaves y from 0 to 0.5, or 250 pixels.
    cam->SetRect(Rect(0.5f, -0.5f, 1, 1));  // clipped to the screen
    EXPECT_EQ(cam->PixelRect(), Rect(500, 0, 500, 250));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // This camera has no main tag and comes first in the list, so Main() has to pass over it.
    Camera* ui = MakeCamera({0, 0, 0});
    Camera* first = MakeCamera({0, 0, 0}, {}, "MainCamera");
    Camera* second = MakeCamera({0, 0, 0}, {}, "MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_EQ(Camera::AllCamerasCount(), 3);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{ui, second}));
    first->SetEnabled(true);  // re-enabled cameras go to the end of the list
    EXPECT_EQ(Camera::Main(), second);
    // Deactivating the object counts like disabling the camera, so the re-enabled one at the end
    // of the list takes over.
    second->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraTest, CullingMaskAndStack) {
    Camera* base = Perspective();
    Camera* overlay = MakeCamera({0, 0, 0});
    overlay->SetRenderType(CameraRenderType::Overlay);
    base->CameraStack().push_back(overlay);
    base->SetCullingMask((1 << 0) | (1 << 5));
    EXPECT_TRUE(base->DrawsLayer(5));
    EXPECT_FALSE(base->DrawsLayer(4));
    // The mask has bits for layers 0 to 31. Layer 32 is answered with false, as shifting a 32-bit
    // value that far is undefined.
    EXPECT_FALSE(base->DrawsLayer(32));
    EXPECT_TRUE(overlay->DrawsLayer(31));  // default: every layer
    // A fatal check, because the next line reads element 0.
    ASSERT_EQ(base->CameraStack().size(), 1u);
    EXPECT_EQ(base->CameraStack()[0].Get(), overlay);
}

}  // namespace
