// Pictures of the shipped board drawn offscreen as the game draws them (test-output/): the
// current creature on its vehicle and wings in the middle of a level-up.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/merge/board/CurrentCreatureUI.h"
#include "games/common/MergeAssemble.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/merge/board/UILevelUpFlow.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/BoardHarness.h"

namespace {

// Draws the running board into a surface in memory and checks the picture by its pixels instead of
// by object state alone. A test brings the board to the wanted moment, calls Draw(), and then
// saves the surface or samples a part of it with Pixels(). Drawing the same moment twice, with one
// object switched off the second time, shows how much of the picture that object accounts for.
class BoardPictureTest : public testing_support::BoardHarness {
protected:
    void SetUp() override {
        BoardHarness::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    // The order matters: the painter works with the renderer and the renderer draws into the
    // surface, so each is released before what it depends on.
    void TearDown() override {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        BoardHarness::TearDown();
    }
    // The painter is made at the first call, when the test has already started its board, and is
    // then kept for later pictures.
    void Draw() {
        if (!painter) painter = std::make_unique<eng::FrameRenderer>(renderer, 540, 960);
        painter->Draw();
    }
    /// Coarse colours of the pixels of a screen rect (origin bottom-left).
    std::vector<uint32_t> Pixels(int x0, int y0, int x1, int y1) const {
        // Every second pixel in both directions is enough for a comparison and cuts the work to a
        // quarter. The rect isn't checked against the surface, so callers must clip it to 540 x
        // 960 first.
        std::vector<uint32_t> out;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                // The surface stores its top row first while y counts from the bottom: y = 0 reads
                // row 959 and y = 959 reads row 0.
                const int row = 959 - y;
                const Uint8* p = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch + x * 4;
                // Keeps the upper 4 bits of red, green and blue, so slight shading differences
                // mostly vanish. The bytes 255, 128, 16 become 0xF81.
                out.push_back((uint32_t(p[0]) >> 4) << 8 | (uint32_t(p[1]) >> 4) << 4 | (uint32_t(p[2]) >> 4));
            }
        return out;
    }
    void Save(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(QUORVIN_BIN_DIR) / ".." / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_EQ(IMG_SavePNG(surface, (dir / name).string().c_str()), 0) << IMG_GetError();
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eng::FrameRenderer> painter;
};

TEST_F(BoardPictureTest, LevelUpShowsTheCreatureOnItsVehicleAndWings) {
    seed.onboarded = true;
    UserData::SetCurrentLevel(GameElementType::Creature, 6);
    UserData::SetCurrentLevel(GameElementType::Vehicle, 4);
    UserData::SetCurrentLevel(GameElementType::Wings, 3);
    ASSERT_TRUE(StartBoard());
    UILevelUpFlow* flow = MergeUIManager::UILevelUp();
    CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI();
    int finished = 0;
    flow->StartLevelUp(6, 4, 2, GameElementType::Wings, 3, [&] { ++finished; });
    ASSERT_TRUE(FramesUntil([&] { return display->GetAssemble().wings == 3; }, 240)) << "the new wings swap in";
    // Ten more frames move the picture past the moment of the swap. The flow must still be open
    // then, or the picture would show the plain board.
    Frames(10);
    ASSERT_TRUE(flow->IsOpen());
    Draw();
    Save("level-up-flow.png");

    // The display's corner of the screen, with and without the display.
    auto* panel = static_cast<eng::RectTransform*>(
        Quorvin::SDK::Utilities::GameUtils::DeepChild(Board()->Owner(), "CurrentCreatuePanel")->GetTransform());
    eng::Camera* cam = Board()->UiMergeCam();
    const auto corners = panel->GetWorldCorners();
    const eng::Vector3 a = cam->WorldToScreenPoint(corners[0]), b = cam->WorldToScreenPoint(corners[2]);
    // Clipping to the picture keeps Pixels() inside the surface. The two asserts below then ensure
    // the rect isn't empty, which also keeps the later division by shown.size() away from zero.
    const int x0 = std::max(0, int(a.x)), y0 = std::max(0, int(a.y)), x1 = std::min(540, int(b.x)),
              y1 = std::min(960, int(b.y));
    ASSERT_LT(x0 + 10, x1);
    ASSERT_LT(y0 + 10, y1);
    const auto shown = Pixels(x0, y0, x1, y1);
    eng::SceneObject* pivot = display->channelsAssembles()->Owner();
    // No frame is stepped between the two pictures, so animations stand still and the difference
    // comes from the display alone. It is switched on again before the flow continues.
    pivot->SetActive(false);
    Draw();
    const auto hidden = Pixels(x0, y0, x1, y1);
    pivot->SetActive(true);
    size_t differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != hidden[i];
    EXPECT_GT(double(differ) / double(shown.size()), 0.1) << "the assembled creature is drawn";

    // The flow is played to its end so that the callback can be counted: it must run once, neither
    // skipped nor repeated.
    ASSERT_TRUE(FramesUntil([&] { return !flow->IsOpen(); }, 300));
    EXPECT_EQ(finished, 1);
}

}  // namespace
