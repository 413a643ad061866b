// Renders a small scene without a display and reads pixels back: triangles filled straight into
// the surface (the path of screenshots), the first test also through SDL's geometry.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/PrimitiveMesh.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/assets/SpriteArt.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/ScrollView.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Sets up a scene in the engine and an SDL surface in memory as the screen. A test builds objects
// with the helpers, runs Step, draws, and then reads single pixels. The surface outlives a draw,
// so what a test reads is the result of the latest one.
class FrameRendererTest : public testing_support::EngineFixture {
protected:
    // Screen size in pixels. The engine and the surface must agree on it, or projected points
    // would land on other pixels.
    static constexpr int W = 200, H = 300;
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(W, H);
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        // The software renderer draws into the surface and does not own it, which is why both are
        // released in TearDown, the renderer first.
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        EngineFixture::TearDown();
    }
    // Pixel at screen coordinates (origin bottom-left).
    SDL_Color At(int x, int y) const {
        // Surface rows run from the top, so y = 0 is row 299. Rows are stepped by pitch, which
        // counts bytes and may include padding.
        auto* row = static_cast<const Uint8*>(surface->pixels) + (H - 1 - y) * surface->pitch;
        // RGBA32 means red, green, blue, alpha in memory order whatever the machine's byte order,
        // so the four bytes can be read directly.
        const Uint8* p = row + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    // Anchors and pivot both sit at the lower left, so position and size read as a plain pixel
    // rectangle in the parent. Position (140, 0) with size (60, 60) covers x from 140 to 200.
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        auto* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
        rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        rt->SetPivot(Vector2(0, 0));
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    Camera* MakeCamera(const std::string& name, float depth, int cullingMask, ClearMode clear) {
        auto* cam = SceneObject::Create(name)->AddComponent<Camera>();
        // Five units back on the z axis, so an object at the origin is 5 units in front of the
        // camera.
        cam->GetTransform()->SetPosition(Vector3(0, 0, -5));
        cam->SetDepth(depth);
        // One bit per layer: 1 << 5 shows layer 5 alone, and -1 has all bits set and shows every
        // layer.
        cam->SetCullingMask(cullingMask);
        cam->SetClearFlags(clear);
        cam->SetBackgroundColor(Color(0, 0, 0));
        return cam;
    }
    SceneObject* MakeCube(const std::string& name, Vector3 position, int layer, Color color = Color(1, 0, 0)) {
        auto* cube = SceneObject::Create(name);
        cube->SetLayer(layer);
        cube->GetTransform()->SetPosition(position);
        cube->AddComponent<MeshFilter>()->SetMesh(PrimitiveType::Cube);
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(name, color));
        return cube;
    }
    // A camera canvas filled with one colour (the image is the canvas's own rect).
    Canvas* MakeCameraCanvas(const std::string& name, Camera* cam, float planeDistance, Color color, int layer = 0) {
        SceneObject* object = CreateCanvas(name, RenderMode::ScreenSpaceCamera, cam);
        object->SetLayer(layer);
        auto* canvas = object->GetComponent<Canvas>();
        // Distance from the camera at which the canvas is placed, and at which it is sorted among
        // the camera's other content.
        canvas->SetPlaneDistance(planeDistance);
        object->AddComponent<Image>()->SetColor(color);
        return canvas;
    }
    // A new painter for each call, so nothing kept from an earlier frame takes part. Tests about
    // kept data hold on to one painter instead.
    void Draw() {
        FrameRenderer painter(renderer, W, H, surface);
        painter.Draw();
    }
    // Limits are loose for red and blue because cube faces are darkened by shading. Green demands
    // more than 200, so it suits flat images and sprites, and the green cube further down is
    // compared by hand.
    static bool IsRed(SDL_Color c) { return c.r > 60 && c.g < 30 && c.b < 30; }
    static bool IsGreen(SDL_Color c) { return c.g > 200 && c.r < 30 && c.b < 30; }
    static bool IsBlue(SDL_Color c) { return c.b > 120 && c.r < 30 && c.g < 30; }
    static bool IsBlack(SDL_Color c) { return c.r < 30 && c.g < 30 && c.b < 30; }
    // Projects a world point and drops the fraction to get a pixel. The point must fall inside the
    // screen, as At does not check its range.
    SDL_Color AtWorld(const Camera* cam, Vector3 world) const {
        Vector3 s = cam->WorldToScreenPoint(world);
        return At(int(s.x), int(s.y));
    }

    // Layer numbers, used as they are on objects and as shift counts in culling masks.
    static constexpr int kDefault = 0, kUi = 5, kDrag = 8;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(FrameRendererTest, DrawsCubeImageLabelAndCanvasGroupAlpha) {
    auto* camGo = SceneObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetClearFlags(ClearMode::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 0));
    camGo->GetTransform()->SetPosition(Vector3(0, 0, -5));

    auto* cube = SceneObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->SetMesh(PrimitiveType::Cube);
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Red", Color(1, 0, 0)));

    auto* canvasGo = CreateUIObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* panel = Box("Panel", canvasGo->GetTransform(), Vector2(0, 0), Vector2(60, 60));
    panel->Owner()->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    auto* faded = Box("Faded", canvasGo->GetTransform(), Vector2(140, 0), Vector2(60, 60));
    faded->Owner()->AddComponent<Image>()->SetColor(Color(1, 1, 1));
    faded->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* text = Box("Text", canvasGo->GetTransform(), Vector2(0, 240), Vector2(200, 60));
    auto* label = text->Owner()->AddComponent<Label>();
    label->SetText("Hello");
    label->SetFontSize(40);
    label->SetColor(Color(0, 1, 0));
    Step();

    // Through SDL's geometry (as in an accelerated window), then filled straight into the surface.
    for (SDL_Surface* target : {static_cast<SDL_Surface*>(nullptr), surface}) {
        SCOPED_TRACE(target ? "filled into the surface" : "SDL geometry");
        FrameRenderer painter(renderer, W, H, target);
        painter.Draw();

        Vector3 centre = cam->WorldToScreenPoint(Vector3(0, 0, 0));
        SDL_Color c = At(int(centre.x), int(centre.y));
        // The front face is shaded, so red is only required to be clearly present.
        EXPECT_GT(c.r, 60);
        EXPECT_LT(c.g, 30);
        EXPECT_LT(c.b, 30);

        SDL_Color blue = At(30, 30);
        EXPECT_GT(blue.b, 200);
        EXPECT_LT(blue.r, 30);

        // Half-transparent white over the black background.
        SDL_Color grey = At(170, 30);
        // Half of 255 is about 128, and the margin leaves room for rounding in either path.
        EXPECT_NEAR(grey.r, 128, 12);

        // Some green text pixels inside the label's box.
        int green = 0;
        for (int y = 240; y < 300; ++y)
            for (int x = 0; x < 200; ++x)
                if (At(x, y).g > 150 && At(x, y).r < 100) ++green;
        // Letters are counted over the whole box, since where a glyph's pixels fall depends on the
        // font.
        EXPECT_GT(green, 20);
    }
}

TEST_F(FrameRendererTest, CameraCanvasIsSortedWithTheCameraContentAtItsPlaneDistance) {
    Camera* cam = MakeCamera("BGCam", 0, -1, ClearMode::SolidColor);
    MakeCube("Cube", Vector3(0, 0, 0), kDefault);  // 5 units in front of the camera
    Canvas* background = MakeCameraCanvas("BGCanvas", cam, 20, Color(0, 0, 1));
    background->SetSortingOrder(10);  // the distance decides, not the sorting order
    Step();

    struct Row {
        float planeDistance;
        bool cubeShows;
    };
    // The cube is 5 units away. A canvas at 20 lies behind it and one at 2 lies in front and
    // covers it.
    for (Row row : {Row{20, true}, Row{2, false}}) {
        background->SetPlaneDistance(row.planeDistance);
        Draw();
        SCOPED_TRACE(row.planeDistance);
        EXPECT_EQ(IsRed(At(W / 2, H / 2)), row.cubeShows);
        EXPECT_EQ(IsBlue(At(W / 2, H / 2)), !row.cubeShows);
        // The corner is outside the cube, and the canvas fills the camera's view at either
        // distance.
        EXPECT_TRUE(IsBlue(At(5, 5)));
    }
}

TEST_F(FrameRendererTest, HigherCameraDrawsItsLayerOverTheUiCameraCanvas) {
    // Made in another order than their depths.
    Camera* drag = MakeCamera("DragCam", 2, 1 << kDrag, ClearMode::Depth);
    // Clearing depth alone leaves the colours of the cameras below, so the three pictures stack in
    // the order of their depths: 0, 1, 2.
    Camera* ui = MakeCamera("UiCam", 1, 1 << kUi, ClearMode::Depth);
    MakeCamera("MainCam", 0, 1 << kDefault, ClearMode::SolidColor);
    MakeCube("Dragged", Vector3(0, 0, 0), kDrag);
    Canvas* canvas = MakeCameraCanvas("UI", ui, 10, Color(0, 1, 0), kUi);
    Step();

    Draw();
    EXPECT_TRUE(IsRed(At(W / 2, H / 2))) << "the drag camera draws after the UI camera";
    // The corner is free of the cube, so the canvas of the middle camera still shows there.
    EXPECT_TRUE(IsGreen(At(5, 5)));

    drag->Owner()->SetActive(false);
    Draw();
    EXPECT_TRUE(IsGreen(At(W / 2, H / 2))) << "no other camera draws the drag layer";

    // The main camera does include this layer, yet the canvas belongs to the UI camera and is not
    // taken over by another one.
    canvas->Owner()->SetLayer(kDefault);
    Draw();
    EXPECT_TRUE(IsBlack(At(5, 5))) << "the UI camera's culling mask leaves the canvas out";
}

// A camera whose whole rect a later camera clears is not drawn at all (its canvas is not among
// what the frame drew); cleared in part, or over by a depth-only clear, it is.
TEST_F(FrameRendererTest, CameraWhollyClearedByALaterOneIsNotDrawn) {
    Camera* under = MakeCamera("Under", 0, 1 << kUi, ClearMode::SolidColor);
    MakeCameraCanvas("UnderUI", under, 10, Color(0, 1, 0), kUi);
    // Its layer holds nothing, so its clear is all it adds to the picture.
    Camera* over = MakeCamera("Over", 1, 1 << kDefault, ClearMode::SolidColor);
    Step();
    FrameRenderer painter(renderer, W, H, surface);
    // Recording makes the painter list the items it drew. That tells a camera that was skipped
    // from one that was drawn and then covered, which look alike in the pixels.
    painter.SetRecording(true);
    auto drawsUnder = [&] {
        Step();
        painter.Draw();
        // Items without an object are possible in the list, hence the null check before the name
        // is read.
        for (const FrameRenderer::DrawnItem& item : painter.Drawn())
            if (item.object && item.object->Name() == "UnderUI") return true;
        return false;
    };
    EXPECT_FALSE(drawsUnder());
    EXPECT_TRUE(IsBlack(At(W / 2, H / 2)));

    // The lower half of the screen. The upper half now keeps what the earlier camera drew, so that
    // camera is needed again.
    over->SetRect(Rect(0, 0, 1, 0.5f));
    EXPECT_TRUE(drawsUnder());
    EXPECT_TRUE(IsGreen(At(W / 2, H - 5)));
    EXPECT_TRUE(IsBlack(At(W / 2, 5)));

    over->SetRect(Rect(0, 0, 1, 1));
    over->SetClearFlags(ClearMode::Depth);
    EXPECT_TRUE(drawsUnder());
    EXPECT_TRUE(IsGreen(At(W / 2, H / 2)));

    // A skybox clear fills the colours as a solid one does, so the camera beneath is dropped
    // again.
    over->SetClearFlags(ClearMode::Skybox);
    EXPECT_FALSE(drawsUnder());
    // A camera that is switched off clears nothing and no longer hides the one below.
    over->Owner()->SetActive(false);
    EXPECT_TRUE(drawsUnder());
}

TEST_F(FrameRendererTest, WorldBadgeIsDepthSortedAndLeftOutByACameraWithoutItsLayer) {
    Camera* cam = MakeCamera("Camera", 0, -1, ClearMode::SolidColor);
    // From here the near cube is 7 units away, the badge 10 and the cube behind it 13.
    cam->GetTransform()->SetPosition(Vector3(0, 0, -10));
    SceneObject* badge = CreateCanvas("Badge", RenderMode::WorldSpace);  // no event camera at all
    badge->SetLayer(kDrag);
    auto* rt = badge->GetComponent<RectTransform>();
    rt->SetSizeDelta(Vector2(100, 100));
    rt->SetLocalScale(Vector3(0.02f, 0.02f, 0.02f));  // 2 x 2 units at the origin
    badge->AddComponent<Image>()->SetColor(Color(0, 1, 0));
    // The cube is one unit wide and covers x from -1.5 to -0.5, which leaves the right side of the
    // badge open for the other checks.
    MakeCube("Near", Vector3(-1, 0, -3), kDefault);
    MakeCube("Behind", Vector3(0.5f, 0, 3), kDefault, Color(0, 0, 1));
    Step();
    // No camera is tagged as the main one, so the badge is shown to be drawn without relying on
    // it.
    ASSERT_EQ(Camera::Main(), nullptr);
    Draw();
    EXPECT_TRUE(IsRed(AtWorld(cam, Vector3(-1, 0, -3)))) << "the nearer cube hides the badge";
    EXPECT_TRUE(IsGreen(AtWorld(cam, Vector3(0.5f, 0, 3)))) << "the badge hides the cube behind it";
    // This point is on the badge, which reaches one unit from its centre, but clear of both cubes.
    // It therefore turns black once the badge is left out.
    EXPECT_TRUE(IsGreen(AtWorld(cam, Vector3(0.8f, 0.8f, 0))));

    // All layers but the badge's. The blue cube, hidden until now, comes into view.
    cam->SetCullingMask(~(1 << kDrag));
    Draw();
    EXPECT_TRUE(IsBlue(AtWorld(cam, Vector3(0.5f, 0, 3))));
    EXPECT_TRUE(IsBlack(AtWorld(cam, Vector3(0.8f, 0.8f, 0))));
}

TEST_F(FrameRendererTest, MaskedScrollItemIsDrawnAndHitOnlyInsideTheViewport) {
    SceneObject* canvas = CreateCanvas("Canvas");
    RectTransform* scrollRect = Box("Scroll", canvas->GetTransform(), Vector2(50, 100), Vector2(100, 100));
    auto* scroll = scrollRect->Owner()->AddComponent<ScrollView>();
    RectTransform* viewport = Box("Viewport", scrollRect, Vector2(0, 0), Vector2(100, 100));
    RectTransform* content = Box("Content", viewport, Vector2(0, 0), Vector2(100, 300));
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    ASSERT_NE(viewport->Owner()->GetComponent<RectMask>(), nullptr) << "a scroll view's viewport clips";
    // From 70 to 130 in the viewport (100 high): its upper half lies outside.
    RectTransform* item = Box("Item", content, Vector2(0, 70), Vector2(100, 60));
    // On the screen the item runs from y = 170 to 230, as the scroll view starts at 100, and the
    // viewport ends at 200.
    item->Owner()->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    int clicks = 0;
    item->Owner()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Step();

    Draw();
    EXPECT_TRUE(IsBlue(At(100, 185)));
    // One pixel inside the edge at 200. Together with the check at 201 it pins the clip to within
    // a pixel or two.
    EXPECT_TRUE(IsBlue(At(100, 199)));
    EXPECT_FALSE(IsBlue(At(100, 201)));
    EXPECT_FALSE(IsBlue(At(100, 215)));

    EventSystem& es = EventSystem::Current();
    // Asserted first because the next line uses the result.
    ASSERT_NE(es.Raycast(Vector2(100, 185)), nullptr);
    EXPECT_EQ(es.Raycast(Vector2(100, 185))->Name(), "Item");
    // The part that is cut off must not catch a pointer, and nothing else lies there.
    EXPECT_EQ(es.Raycast(Vector2(100, 215)), nullptr);
    // A full press and release at a visible and at a clipped point. Only the first may reach the
    // button, so the count ends at 1.
    for (float y : {185.f, 215.f}) {
        es.HandlePointer({PointerEvent::Kind::Down, 0, 100, y});
        es.HandlePointer({PointerEvent::Kind::Up, 0, 100, y});
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrameRendererTest, NestedCanvasOverridingSortingIsDrawnAndHitByItsOwnOrder) {
    SceneObject* base = CreateCanvas("Base");
    SceneObject* nested = Box("Nested", base->GetTransform(), Vector2(0, 0), Vector2(100, 100))->Owner();
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    // With the override the nested canvas is placed by its own order, against other canvases too,
    // and not by that of the canvas it sits in.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(100);
    nested->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    SceneObject* later = CreateCanvas("Later");
    later->GetComponent<Canvas>()->SetSortingOrder(50);
    Box("Cover", later->GetTransform(), Vector2(0, 0), Vector2(200, 200))->Owner()->AddComponent<Image>()->SetColor(
        Color(0, 1, 0));
    Step();

    Draw();
    // Both boxes cover this point, and order 100 beats 50. The point at (150, 150) is in the
    // larger box alone.
    EXPECT_TRUE(IsBlue(At(50, 50)));
    EXPECT_TRUE(IsGreen(At(150, 150)));
    EXPECT_EQ(EventSystem::Current().Raycast(Vector2(50, 50))->Name(), "Nested");

    // Now below 50, so the cover wins. Drawing and hit testing are both checked, as they must
    // agree on what is in front.
    nestedCanvas->SetSortingOrder(10);
    Draw();
    EXPECT_TRUE(IsGreen(At(50, 50)));
    EXPECT_EQ(EventSystem::Current().Raycast(Vector2(50, 50))->Name(), "Cover");
}

// Art whose left half is red and right half green (u = 0.5 splits them).
void RegisterHalvesArt(const std::string& name) {
    // The art is registered as a function under the sprite's name, and sprites created with that
    // name are drawn from what it returns.
    SpriteArt::Register(name, [] {
        auto art = std::make_shared<SpriteArt>();
        const Color red(1, 0, 0), green(0, 1, 0);
        auto half = [&](float u0, float u1, Color c) {
            // Two triangles that share a diagonal fill the strip from u0 to u1 over the full
            // height, in coordinates that run from 0 to 1 across the sprite.
            art->triangles.push_back({{{{u0, 0}, c}, {{u0, 1}, c}, {{u1, 1}, c}}});
            art->triangles.push_back({{{{u0, 0}, c}, {{u1, 1}, c}, {{u1, 0}, c}}});
        };
        half(0, 0.5f, red);
        half(0.5f, 1, green);
        return art;
    });
}

TEST_F(FrameRendererTest, ImageOfASpriteWithArtDrawsTheArtTintedAndCutByItsFill) {
    RegisterHalvesArt("TestHalvesImage");
    auto* canvasGo = CreateUIObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    // Each picture gets its own box of 100 by 100 pixels, so an x offset within the box is the u
    // coordinate times 100.
    auto image = [&](const char* name, Vector2 pos, Color color) {
        auto* img = Box(name, canvasGo->GetTransform(), pos, Vector2(100, 100))->Owner()->AddComponent<Image>();
        img->SetSprite(Sprite::Create("TestHalvesImage", {100, 100}));
        img->SetColor(color);
        return img;
    };
    image("Plain", {0, 0}, Color::White());
    image("Tinted", {100, 0}, Color(0.5f, 0.5f, 0.5f));
    auto* filled = image("Filled", {0, 150}, Color::White());
    filled->SetType(Image::Type::Filled);
    filled->SetFillMethod(Image::FillMethod::Horizontal);
    // The cut falls at x = 40. That is inside the red half, so x = 20 is drawn, x = 45 is red art
    // that was cut away, and x = 75 would have been green.
    filled->SetFillAmount(0.4f);
    auto* stand = Box("StandIn", canvasGo->GetTransform(), {100, 150}, {100, 100})->Owner()->AddComponent<Image>();
    stand->SetSprite(Sprite::Create("NoArtHere", {100, 100}));
    Step();
    Draw();

    EXPECT_TRUE(IsRed(At(25, 50)));
    EXPECT_TRUE(IsGreen(At(75, 50)));
    // The tint multiplies the art's colours: full red times 0.5 is about 128, and the green
    // channel stays near 0.
    EXPECT_NEAR(At(125, 50).r, 128, 6);
    EXPECT_LT(At(125, 50).g, 10);
    EXPECT_NEAR(At(175, 50).g, 128, 6);
    // A fill of 0.4 shows the red part up to u = 0.4 and nothing of the green half.
    EXPECT_TRUE(IsRed(At(20, 200)));
    // (The frame's clear colour shows where nothing is drawn.)
    EXPECT_EQ(At(45, 200).r, 24);
    EXPECT_EQ(At(75, 200).r, 24);
    EXPECT_EQ(At(75, 200).g, 26);
    // A name without art keeps its stand-in: one colour over the whole rect.
    const SDL_Color left = At(120, 200), right = At(180, 200);
    // Differs from the clear colour, so something was drawn. The equal channels on both sides show
    // that it is one flat colour.
    EXPECT_NE(left.r, 24);
    EXPECT_EQ(left.r, right.r);
    EXPECT_EQ(left.g, right.g);
}

TEST_F(FrameRendererTest, WorldSpriteWithArtDrawsItAboutItsPivotAndMirrorsItWhenFlipped) {
    RegisterHalvesArt("TestHalvesWorld");
    Camera* cam = MakeCamera("Main Camera", 0, ~0, ClearMode::SolidColor);
    auto sprite = [&](const char* name, Vector3 at, bool flip) {
        auto* go = SceneObject::Create(name);
        go->GetTransform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create("TestHalvesWorld", {100, 100}));
        // Flipping swaps the halves about the sprite's own centre and does not move it.
        r->SetFlipX(flip);
    };
    sprite("Plain", {-1, 0, 0}, false);
    sprite("Flipped", {1, 0, 0}, true);
    Step();
    Draw();
    // Probes lie a quarter of a unit to each side of the two centres, at -1 and 1. The plain
    // sprite has red on its left and the flipped one on its right.
    EXPECT_TRUE(IsRed(AtWorld(cam, {-1.25f, 0, 0})));
    EXPECT_TRUE(IsGreen(AtWorld(cam, {-0.75f, 0, 0})));
    EXPECT_TRUE(IsGreen(AtWorld(cam, {0.75f, 0, 0})));
    EXPECT_TRUE(IsRed(AtWorld(cam, {1.25f, 0, 0})));
}

// One painter across frames: what it keeps from frame to frame (a mesh's world triangles, the
// renderers' order) follows moves, new meshes and colours, sibling order and destruction.
TEST_F(FrameRendererTest, KeptMeshesFollowChangesBetweenFrames) {
    Camera* cam = MakeCamera("Cam", 0, -1, ClearMode::SolidColor);
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* cube = MakeCube("Cube", Vector3(0, 0, 0), kDefault);
    cube->GetTransform()->SetParent(holder->GetTransform());
    Step();
    // This painter is kept for the whole test, since the point is what it carries over from one
    // frame to the next.
    FrameRenderer painter(renderer, W, H, surface);
    auto draw = [&] {
        Step();
        painter.Draw();
    };
    draw();
    ASSERT_TRUE(IsRed(AtWorld(cam, Vector3(0, 0, 0))));

    // The cube's own local values stay the same, so triangles kept for it are out of date only
    // through its parent.
    holder->GetTransform()->SetPosition(Vector3(1, 0, 0));  // an ancestor moves
    draw();
    // The old place must be empty as well, or the cube would have been drawn from stale triangles.
    EXPECT_TRUE(IsBlack(AtWorld(cam, Vector3(0, 0, 0))));
    EXPECT_TRUE(IsRed(AtWorld(cam, Vector3(1, 0, 0))));

    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Green", Color(0, 1, 0)));
    draw();
    // The green face is shaded, so it is held to a lower limit than IsGreen sets.
    EXPECT_GT(AtWorld(cam, Vector3(1, 0, 0)).g, 60);
    EXPECT_LT(AtWorld(cam, Vector3(1, 0, 0)).r, 30);

    // With its mesh taken away the renderer remains, but no triangle of the earlier shape may be
    // drawn.
    cube->GetComponent<MeshFilter>()->SetMesh(PrimitiveType::None);
    draw();
    EXPECT_TRUE(IsBlack(AtWorld(cam, Vector3(1, 0, 0))));

    // Two equal cubes in one place: the later one in the hierarchy is drawn over the earlier.
    SceneObject* red = MakeCube("Red", Vector3(-1, 0, 0), kDefault, Color(1, 0, 0));
    SceneObject* blue = MakeCube("Blue", Vector3(-1, 0, 0), kDefault, Color(0, 0, 1));
    draw();
    EXPECT_TRUE(IsBlue(AtWorld(cam, Vector3(-1, 0, 0))));
    // Blue is now visited before Red, so Red is drawn last. No position changed, so the kept order
    // has to notice the hierarchy alone.
    blue->GetTransform()->SetAsFirstSibling();
    draw();
    EXPECT_TRUE(IsRed(AtWorld(cam, Vector3(-1, 0, 0))));
    blue->GetTransform()->SetParent(red->GetTransform());  // after Red in the walk again
    draw();
    EXPECT_TRUE(IsBlue(AtWorld(cam, Vector3(-1, 0, 0))));

    // Removes the cube on top, and the one beneath must show again without being touched itself.
    Destroy(blue);
    draw();
    EXPECT_TRUE(IsRed(AtWorld(cam, Vector3(-1, 0, 0))));
    // A new renderer in the old place must join the order that the painter keeps.
    blue = MakeCube("Blue again", Vector3(-1, 0, 0), kDefault, Color(0, 0, 1));
    draw();
    EXPECT_TRUE(IsBlue(AtWorld(cam, Vector3(-1, 0, 0))));
    blue->SetActive(false);
    draw();
    EXPECT_TRUE(IsRed(AtWorld(cam, Vector3(-1, 0, 0))));
}

// A turned cube shows each of its three front faces in that face's own shade (a back face drawn
// there would show the opposite face's); through a translucent cube its back faces show too.
TEST_F(FrameRendererTest, BackFacesOfClosedMeshesShowOnlyThroughTranslucentOnes) {
    Camera* cam = MakeCamera("Cam", 0, -1, ClearMode::SolidColor);
    SceneObject* cube = MakeCube("Cube", Vector3(0, 0, 0), kDefault);
    cube->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    // Turned about two axes, so that three faces point towards the camera.
    cube->GetTransform()->SetRotation(Quaternion::Euler(Vector3(25, 40, 0)));
    Step();
    FrameRenderer painter(renderer, W, H, surface);
    painter.Draw();
    Transform* t = cube->GetTransform();
    int seen = 0;
    for (const Vector3& axis : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0),
                                Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
        const Vector3 n = t->TransformDirection(axis);
        const Vector3 centre = t->TransformPoint(axis * 0.5f);
        // Faces whose outward direction points away from the camera are skipped. The test runs
        // from the face's centre to the camera, as perspective makes the view direction differ
        // from face to face.
        if (Vector3::Dot(n, cam->GetTransform()->Position() - centre) <= 0) continue;
        ++seen;
        // Two other points of the face give its shade; it is read off the quad's diagonals.
        const Vector3 a1(axis.y, axis.z, axis.x), a2(axis.z, axis.x, axis.y);
        // The helper axes are the face's axis with its components rotated: (1, 0, 0) gives (0, 0,
        // 1) and (0, 1, 0). Both lie within the face, so u and v are edge midpoints.
        const Vector3 u = t->TransformPoint(axis * 0.5f + a1 * 0.5f), v = t->TransformPoint(axis * 0.5f + a2 * 0.5f);
        const Color shade = ShadeFacet(Color(1, 0, 0), centre, u, v);
        // Steps of 0.3 and 0.05 stay within the half width of 0.5, and being unequal they miss the
        // diagonals, where the seam of the two triangles lies.
        const SDL_Color c = AtWorld(cam, t->TransformPoint(axis * 0.5f + a1 * 0.3f + a2 * 0.05f));
        EXPECT_NEAR(c.r, shade.r * 255, 3) << "face " << axis.x << "," << axis.y << "," << axis.z;
        EXPECT_LT(c.g, 10);
    }
    // Makes sure that the loop compared faces at all, and just the three that can be seen.
    EXPECT_EQ(seen, 3);

    // Half-transparent red over black: the front face over the back one, not the front alone.
    cube->GetTransform()->SetRotation(Quaternion::Identity());
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Glass", Color(1, 0, 0, 0.5f)));
    Step();
    painter.Draw();
    // Shade of a face lying square to the camera, which is how the front and back faces stand once
    // the turn is undone.
    const float k = ShadeFacet(Color(1, 0, 0), Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)).r;
    // The back face leaves 0.5 of the shade over black, and the front adds 0.5 and lets half of
    // that through: 0.5 + 0.25 = 0.75. The front alone would give 0.5. The cube is still scaled by
    // 2, so the point is inside its face.
    EXPECT_NEAR(AtWorld(cam, Vector3(0.6f, 0.1f, 0)).r, 255 * k * 0.75f, 6);
}

}  // namespace
