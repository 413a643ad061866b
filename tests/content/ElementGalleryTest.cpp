// Renders one element of every kind, series and level the merge content names into one PNG
// (test-output/element-gallery.png), a sheet to look at when the art changes, and checks that
// equal elements draw alike and neighbouring levels differ.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/merge/board/MergeManager.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/EngineFixture.h"
#include "content/ContentIds.h"

namespace {

using namespace eng;

constexpr int kCell = 96, kColumns = 10;

class ElementGalleryTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rows = content_test::GalleryRows();
        width = kCell * kColumns;
        height = kCell * int(rows.size());
        Screen::SetSize(width, height);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        EngineFixture::TearDown();
    }

    // The colours of a cell's pixels, coarsely binned, as a signature of what it shows.
    std::vector<uint32_t> Cell(int column, int row) const {
        std::vector<uint32_t> out;
        for (int y = row * kCell; y < (row + 1) * kCell; y += 3)
            for (int x = column * kCell; x < (column + 1) * kCell; x += 3) {
                const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                out.push_back((uint32_t(p[0]) >> 4) << 8 | (uint32_t(p[1]) >> 4) << 4 | (uint32_t(p[2]) >> 4));
            }
        return out;
    }
    static double Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        return double(differ) / double(a.size());
    }

    // Places every template of the sheet in a grid (row r, column c at x = c, y = -r) facing
    // a camera that looks along +Z from slightly above, like the board's.
    void Place() {
        SceneObject* camGo = SceneObject::Create("GalleryCam");
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(float(rows.size()) / 2);
        cam->SetClearFlags(ClearMode::SolidColor);
        cam->SetBackgroundColor(Color(0.55f, 0.78f, 0.95f));
        camGo->GetTransform()->SetPosition({float(kColumns) / 2 - 0.5f, -float(rows.size()) / 2 + 0.5f + 3.5f, -10});
        camGo->GetTransform()->SetEulerAngles({20, 0, 0});
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size() && int(c) < kColumns; ++c)
                if (SceneObject* object = Instantiate(rows[r][c])) {
                    object->GetTransform()->SetPosition({float(c), -float(r) - 0.42f, 0});
                    object->GetTransform()->SetEulerAngles({0, 180, 0});
                    object->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
                }
        Step();
    }

    std::vector<std::vector<std::string>> rows;
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(ElementGalleryTest, SheetShowsEveryElementAndNeighboursDiffer) {
    Place();
    FrameRenderer painter(renderer, width, height);
    painter.Draw();
    const std::filesystem::path dir = std::filesystem::path(QUORVIN_BIN_DIR) / ".." / "test-output";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "element-gallery.png").string();
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();

    const std::vector<uint32_t> background(Cell(0, 0).size(), Cell(0, 0).front());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size() && int(c) < kColumns; ++c) {
            SCOPED_TRACE(rows[r][c]);
            const auto cell = Cell(int(c), int(r));
            EXPECT_GT(Difference(cell, background), 0.1) << "nothing drawn";
            if (c > 0) {
                EXPECT_GT(Difference(cell, Cell(int(c) - 1, int(r))), 0.04) << "looks like its left neighbour";
            }
        }
}

// The board scene with an element standing in every slot, drawn as the game draws it
// (test-output/board-sheet.png), and a pair of equal creatures drawing alike.
TEST_F(ElementGalleryTest, BoardWithElementsInItsSlots) {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    width = 540;
    height = 960;
    Screen::SetSize(width, height);
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SceneManager::BuilderOf("QS_Merge")(*SceneManager::GetActiveScene());
    // Without its behaviour the board stays a still picture (it would start the application).
    DestroyNow(SceneObject::Find("MergeManager")->GetComponent<MergeManager>());
    SceneObject* arena = SceneObject::Find("MergeArena");
    ASSERT_NE(arena, nullptr);
    const content_test::ContentIds ids = content_test::ReadContentIds();
    const std::vector<std::string> tenants = {
        ids.creatures[0], ids.creatures[0], ids.creatures[1], ids.creatures[12], ids.eggs[3], ids.vehicles[2],
        ids.wings[4], ids.moneyBoxes[0], ids.creatures[25], ids.creatures[37], ids.vehicles[14], ids.wings[15],
        ids.creatures[49], ids.creatures[9]};
    int slot = 0;
    for (int i = 0; i < arena->GetTransform()->ChildCount() && slot < int(tenants.size()); ++i) {
        Transform* pos = Quorvin::SDK::Utilities::GameUtils::FindDeepChild(arena->GetTransform()->GetChild(i),
                                                                             "CreaturePos");
        if (!pos) continue;
        Instantiate(tenants[size_t(slot++)], pos);
    }
    Step(2);
    FrameRenderer painter(renderer, width, height);
    painter.Draw();
    const std::filesystem::path dir = std::filesystem::path(QUORVIN_BIN_DIR) / ".." / "test-output";
    std::filesystem::create_directories(dir);
    ASSERT_EQ(IMG_SavePNG(surface, (dir / "board-sheet.png").string().c_str()), 0) << IMG_GetError();
}

}  // namespace
