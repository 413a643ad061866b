// Draws every registered sprite art into one sheet (test-output/sprite-art-gallery.png), a sheet
// to look at when the art changes, and checks the art the interface names: each is drawn (not
// the stand-in), shaded (several tones of its colour) and outlined (dark pixels at its rim).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/art/SpriteArtCatalogue.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/render/assets/SpriteArt.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;

// The cell edge is in pixels; eight cells make the sheet 1024 pixels wide.
constexpr int kCell = 128, kColumns = 8;

// Draws into a surface in memory with SDL's software renderer, so the tests can read pixels back
// without a window. The index into names also picks the cell: Box(i) places the art when drawing
// and finds it again when sampling, so names must not change in between.
class SpriteArtGalleryTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        names = SpriteArt::Names();
        width = kCell * kColumns;
        // Rounds the number of rows up: 17 names give (17 + 7) / 8 = 3 rows and a height of 384.
        height = kCell * int((names.size() + kColumns - 1) / kColumns);
        // Screen and surface get the same size, so that a position on the canvas is also a pixel
        // position for At.
        Screen::SetSize(width, height);
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which At
        // relies on.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        EngineFixture::TearDown();
    }
    // Cell i's box in screen pixels (origin bottom-left), fitted to the art's aspect.
    Rect Box(size_t i) const {
        // Strips are shown less extreme than they are.
        const float aspect = std::clamp(SpriteArt::Find(names[i])->aspect, 0.2f, 5.0f);
        // The longer side is 112 pixels, which leaves a margin of 8 at both ends of the cell. An
        // aspect of 2 gives 112 by 56; an aspect of 0.1 is clamped to 0.2 and gives 22.4 by 112.
        const float w = aspect >= 1 ? kCell - 16 : (kCell - 16) * aspect, h = aspect >= 1 ? (kCell - 16) / aspect : kCell - 16;
        const float cx = float(i % kColumns) * kCell + kCell / 2.0f;
        // Row 0 is at the top of the sheet although y counts upwards. With a height of 384, cell 0
        // has its centre at x 64, y 320.
        const float cy = float(height) - (float(i / kColumns) * kCell + kCell / 2.0f);
        return {cx - w / 2, cy - h / 2, w, h};
    }
    SDL_Color At(int x, int y) const {
        // Surface rows run from the top down, so y is turned over: y 0 reads the last row. Rows
        // are stepped by pitch, as they may be padded beyond width * 4.
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + (height - 1 - y) * surface->pitch + x * 4;
        return {p[0], p[1], p[2], 255};
    }

    std::vector<std::string> names;
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SpriteArtGalleryTest, EveryArtIsDrawnShadedAndOutlined) {
    ASSERT_FALSE(names.empty());
    SceneObject* canvas = CreateUIObject("Gallery");
    canvas->AddComponent<Canvas>();
    // This colour comes out as 128, 133, 143 in bytes, the value the sampling loop skips as
    // background. Change the two together.
    canvas->AddComponent<Image>()->SetColor(Color(0.5f, 0.52f, 0.56f));
    for (size_t i = 0; i < names.size(); ++i) {
        const Rect box = Box(i);
        auto* rt = CreateUIObject(names[i], canvas->GetTransform())->GetComponent<RectTransform>();
        // With anchors and pivot in the lower left corner, the anchored position is simply the
        // box's lower left corner in pixels.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({box.x, box.y});
        rt->SetSizeDelta({box.width, box.height});
        rt->Owner()->AddComponent<Image>()->SetSprite(Sprite::Create(names[i], {box.width, box.height}));
    }
    Step();
    FrameRenderer painter(renderer, width, height);
    painter.Draw();
    const std::filesystem::path dir = std::filesystem::path(QUORVIN_BIN_DIR) / ".." / "test-output";
    std::filesystem::create_directories(dir);
    // The sheet is saved before the checks, so there is a picture to look at when they fail.
    ASSERT_EQ(IMG_SavePNG(surface, (dir / "sprite-art-gallery.png").string().c_str()), 0) << IMG_GetError();

    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const Rect box = Box(i);
        std::set<int> tones;
        int drawn = 0, dark = 0, samples = 0;
        // Leaves out the outermost pixels of the box, where its fractional edges are rounded. A
        // square art is sampled at 110 by 110 points, 12100 in all, and needs more than 1210 of
        // them drawn.
        for (int y = int(box.y) + 1; y < int(box.YMax()) - 1; ++y)
            for (int x = int(box.x) + 1; x < int(box.XMax()) - 1; ++x) {
                const SDL_Color c = At(x, y);
                ++samples;
                if (c.r == 128 && c.g == 133 && c.b == 143) continue;
                ++drawn;
                // Keeps the top four bits of each channel, so that slight differences in colour
                // mostly count as one tone. The colour 200, 100, 50 becomes 12, 6, 3, packed into
                // one number as 3171.
                tones.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
                // Dark means an average below about 67 per channel. The background sums to 404.
                if (c.r + c.g + c.b < 200) ++dark;
            }
        EXPECT_GT(drawn, samples / 10) << "hardly anything drawn";
        EXPECT_GE(tones.size(), 4u) << "flat";
        EXPECT_GT(dark, 0) << "no outline";
    }
}

// The sprites the interface and the pet-jump world show have art.
TEST_F(SpriteArtGalleryTest, NamedSpritesHaveArt) {
    const std::vector<std::string> shown = {
        content::kCoinSprite, content::kGemSprite, content::kHandSprite, content::kHandDownSprite,
        content::kMoneyBoxIconSprite, content::kEggIconSprite, "Slingshot1", "Income2", "SpawnLevel3",
        "PetjumpBarNone", "PetjumpBarFallingStep", "PetjumpFence", "PetjumpCanon", "PetjumpSpikes", "PetjumpSpark",
        "PetjumpBee", "PetjumpCloud1", "PetjumpGroundSeries01", "PetjumpSlotbonus", "01-rurazu-castle",
        "01-tarvel-banner", "01-murvale-garden", "01-rurazu-icon"};
    for (const std::string& name : shown) {
        SCOPED_TRACE(name);
        const SpriteArt* art = SpriteArt::Find(name);
        // Stops at the first name without art, since the lines below read through the pointer.
        ASSERT_NE(art, nullptr);
        EXPECT_FALSE(art->triangles.empty());
        for (const auto& t : art->triangles)
            for (const auto& v : t.v) {
                // Vertices lie in the unit square, whatever the art's aspect. The tolerance of
                // 0.0001 allows for rounding at the edges.
                ASSERT_GE(v.p.x, -1e-4f);
                ASSERT_LE(v.p.x, 1 + 1e-4f);
                ASSERT_GE(v.p.y, -1e-4f);
                ASSERT_LE(v.p.y, 1 + 1e-4f);
            }
    }
    // A campaign's picture carries its app's name.
    const SpriteArt* page = SpriteArt::Find("01-rurazu-castle");
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->captions.empty());
    EXPECT_EQ(page->captions.front().text, "Rurazu");
}

}  // namespace
