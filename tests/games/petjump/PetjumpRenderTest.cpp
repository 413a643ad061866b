// Renders pet-jump content offscreen to PNG files: the ten bar templates under a camera, each
// drawn as its plank's art with a top of its own colour; the quit popup of the common UI with its toggles, and both end panels
// with their amounts.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "content/templates/petjump/PetjumpBars.h"
#include "games/petjump/ui/EndOfBonusLevelUI.h"
#include "games/petjump/ui/EndOfRegularLevel.h"
#include "games/petjump/popups/GameQuitPopup.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "tests/games/petjump/PetjumpFixture.h"

namespace petjump_tests {
namespace {

using eng::SceneObject;
using eng::Vector3;

constexpr int W = 540, H = 960;

class PetjumpRenderTest : public PetjumpFixture {
protected:
    void SetUp() override {
        PetjumpFixture::SetUp();
        eng::Screen::SetSize(W, H);
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        pngDir = std::filesystem::path(QUORVIN_BIN_DIR) / "petjump-render";
        std::filesystem::create_directories(pngDir);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        PetjumpFixture::TearDown();
    }
    void Render(const std::string& png) {
        eng::FrameRenderer painter(renderer, W, H);
        painter.Draw();
        ASSERT_EQ(IMG_SavePNG(surface, (pngDir / png).string().c_str()), 0) << IMG_GetError();
    }
    /// The pixel at a screen point (origin bottom-left); off the picture a transparent black.
    SDL_Color At(int x, int y) const {
        EXPECT_TRUE(x >= 0 && y >= 0 && x < W && y < H) << "(" << x << ", " << y << ") is off the picture";
        if (x < 0 || y < 0 || x >= W || y >= H) return SDL_Color{0, 0, 0, 0};
        auto* row = static_cast<const Uint8*>(surface->pixels) + (H - 1 - y) * surface->pitch;
        const Uint8* p = row + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    static bool Near(SDL_Color c, const eng::Color& want) {
        return std::abs(c.r - want.r * 255) < 6 && std::abs(c.g - want.g * 255) < 6 && std::abs(c.b - want.b * 255) < 6;
    }
    /// The screen centre of a UI object's rect.
    static Vector3 ScreenCentre(SceneObject* object, eng::Camera* cam) {
        auto* rt = object->GetComponent<eng::RectTransform>();
        const Vector3 world = rt->GetTransform()->Position();
        return cam ? cam->WorldToScreenPoint(world) : world;
    }
    /// True when some pixel inside the rect differs from the colour at its corner (text drawn).
    bool HasInk(SceneObject* object, eng::Camera* cam) const {
        const Vector3 c = ScreenCentre(object, cam);
        const SDL_Color base = At(int(c.x) - 40, int(c.y) - 18);
        int ink = 0;
        for (int y = int(c.y) - 12; y < int(c.y) + 12; ++y)
            for (int x = int(c.x) - 30; x < int(c.x) + 30; ++x) {
                const SDL_Color p = At(x, y);
                if (std::abs(p.r - base.r) + std::abs(p.g - base.g) + std::abs(p.b - base.b) > 60) ++ink;
            }
        return ink > 5;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path pngDir;
};

TEST_F(PetjumpRenderTest, TenBarTemplatesEachDrawnWithATopOfTheirOwnColour) {
    content::RegisterPetjumpBars();
    SceneObject* camGo = SceneObject::Create("BarsCam");
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(1.2f);
    cam->SetClearFlags(eng::ClearMode::SolidColor);
    cam->SetBackgroundColor({0, 0, 0});
    cam->SetDepth(50);
    camGo->GetTransform()->SetPosition({50, 0, -10});
    std::set<std::tuple<int, int, int>> colours;
    const auto templates = content::PetjumpBarTemplates();
    std::vector<SceneObject*> bars;
    for (size_t i = 0; i < templates.size(); ++i) {
        SceneObject* bar = eng::Instantiate(*templates[i].bar, nullptr);
        bar->GetTransform()->SetPosition({50 + (i % 2 ? 0.3f : -0.3f), 1.0f - 0.45f * static_cast<float>(i / 2), 0});
        bars.push_back(bar);
    }
    Step(1);
    Render("bars.png");
    for (size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(ToString(templates[i].kind));
        // The plank hangs below the bar's top: sample its top layer just under its root, off the centre.
        const Vector3 p = cam->WorldToScreenPoint(bars[i]->GetTransform()->Position() + Vector3(-0.1f, -0.013f, 0));
        const SDL_Color c = At(int(p.x), int(p.y));
        EXPECT_FALSE(Near(c, eng::FrameRenderer::ColorOfName(content::PetjumpPlankSprite(templates[i].kind))))
            << "the stand-in, not the art: " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_FALSE(Near(c, {0, 0, 0})) << "nothing drawn";
        colours.insert({c.r / 8, c.g / 8, c.b / 8});
    }
    EXPECT_EQ(colours.size(), bars.size());
}

TEST_F(PetjumpRenderTest, QuitPopupAndEndPanelsShowTheirControlsAndAmounts) {
    ASSERT_TRUE(StartApp());
    ASSERT_TRUE(OpenRound());
    GameQuitPopup* quit = CommonUIManager::Popup<GameQuitPopup>(CommonUIManager::kGameQuitPopup);
    ASSERT_NE(quit, nullptr);
    quit->Show([] {}, [] {});
    Step(2);
    Render("quit-popup.png");
    for (const char* name : {"QuitMusicToggle", "SoundToggle", "HapticToggle", "ConfirmButton", "CancelButton"}) {
        // Looked for under the popup: another screen may hold an object of the same name.
        SceneObject* toggle = Quorvin::SDK::Utilities::GameUtils::DeepChild(quit->Owner(), name);
        ASSERT_NE(toggle, nullptr) << name;
        // The popup's canvas is drawn by a camera: its rects are not in screen pixels.
        auto* canvas = toggle->GetComponentInParent<eng::Canvas>();
        ASSERT_NE(canvas, nullptr) << name;
        EXPECT_TRUE(HasInk(toggle, canvas->RootCanvas()->EventCamera())) << name;
    }
    quit->Hide();
    // A script clicks by name: the settings popup's music toggle is the only "MusicToggle".
    int musicToggles = 0;
    for (eng::Scene* scene : eng::SceneManager::LoadedScenes())
        for (SceneObject* root : scene->GetRootSceneObjects())
            for (eng::Transform* t : root->GetComponentsInChildren<eng::Transform>(true))
                musicToggles += t->Owner()->Name() == "MusicToggle" ? 1 : 0;
    EXPECT_EQ(musicToggles, 1);

    SceneObject* regular = Quorvin::SDK::Utilities::GameUtils::DeepChild(Manager()->Owner(), "EndOfLevelUI");
    ASSERT_NE(regular, nullptr);
    regular->GetComponent<EndOfRegularLevel>()->Show(Manager()->GetCoinsPanel(), GameCurrencyType(120), [] {});
    Step(2);
    Render("end-regular.png");
    SceneObject* price = eng::SceneObject::Find("Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetComponent<eng::Label>()->Text(), "120");
    EXPECT_TRUE(HasInk(price, Manager()->UiCam()));
    regular->GetComponent<EndOfRegularLevel>()->Hide();

    SceneObject* bonus = Quorvin::SDK::Utilities::GameUtils::DeepChild(Manager()->Owner(), "EndOfBonusLevelUI");
    ASSERT_NE(bonus, nullptr);
    bonus->GetComponent<EndOfBonusLevelUI>()->Show(Manager()->GetCoinsPanel(), GameCurrencyType(75), [] {});
    Step(2);
    Render("end-bonus.png");
    SceneObject* amount = eng::SceneObject::Find("CoinsAmt");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetComponent<eng::Label>()->Text(), "75");
    EXPECT_TRUE(HasInk(amount, Manager()->UiCam()));
}

}  // namespace
}  // namespace petjump_tests
