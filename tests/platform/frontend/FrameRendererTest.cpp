// Renders a small scene without a display and reads pixels back.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class FrameRendererTest : public testing_support::EngineFixture {
protected:
    static constexpr int W = 200, H = 300;
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(W, H);
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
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
        auto* row = static_cast<const Uint8*>(surface->pixels) + (H - 1 - y) * surface->pitch;
        const Uint8* p = row + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        auto* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
        rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
        rt->SetPivot(Vector2(0, 0));
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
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

    FrameRenderer painter(renderer, W, H);
    painter.Draw();

    Vector3 centre = cam->WorldToScreenPoint(Vector3(0, 0, 0));
    SDL_Color c = At(int(centre.x), int(centre.y));
    EXPECT_GT(c.r, 60);
    EXPECT_LT(c.g, 30);
    EXPECT_LT(c.b, 30);

    SDL_Color blue = At(30, 30);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 30);

    // Half-transparent white over the black background.
    SDL_Color grey = At(170, 30);
    EXPECT_NEAR(grey.r, 128, 12);

    // Some green text pixels inside the label's box.
    int green = 0;
    for (int y = 240; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(x, y).g > 150 && At(x, y).r < 100) ++green;
    EXPECT_GT(green, 20);
}

}  // namespace
