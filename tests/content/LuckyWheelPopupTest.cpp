// The common UI's lucky wheel as content builds it: opened with coin bonuses, spun to its win
// through the controller's clips, claimed, and drawn offscreen (test-output/lucky-wheel.png).
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "content/BoardLayers.h"
#include "games/merge/bonus/LuckWheelSO.h"
#include "games/merge/bonus/LuckyWheel.h"
#include "games/merge/bonus/LuckyWheelCoinsBonus.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/CommonUIManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

class LuckyWheelPopupTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The same size is used for the surface and the painter later, so the layout and the
        // picture agree.
        Screen::SetSize(540, 960);
        // Runs the common UI's scene builder straight on the active scene, so the popup under test
        // is the one content builds and not a copy made for the test.
        SceneManager::BuilderOf(CommonUIManager::kSceneName)(*SceneManager::GetActiveScene());
        // Without its manager the common UI stays a set of popups (it would start the application).
        SceneObject* root = SceneObject::Find("QmergeCommonUI");
        ASSERT_NE(root, nullptr);
        DestroyNow(root->GetComponent<CommonUIManager>());
        SceneObject* object = GameUtils::DeepChild(root, CommonUIManager::kLuckyWheel);
        ASSERT_NE(object, nullptr);
        wheel = object->GetComponent<LuckyWheel>();
        ASSERT_NE(wheel, nullptr);
    }
    // Looks below the wheel's own object, so equally named buttons in other popups are not picked
    // up.
    Button* ButtonOf(const char* name) const { return GameUtils::DeepChild<Button>(wheel->Owner(), name); }
    LuckyWheel* wheel = nullptr;
};

TEST_F(LuckyWheelPopupTest, SpinsToACoinWinClaimsItAndDraws) {
    ASSERT_NE(wheel->Settings, nullptr);
    EXPECT_EQ(wheel->settings().spinDuration, 2);
    ASSERT_FALSE(wheel->settings().Sprites.empty());
    EXPECT_NE(wheel->settings().Sprites[0], nullptr);
    // The callback supplies the eight bonuses and the index of the winner. Index 3 is worth 100 *
    // (3 + 1) = 400 coins, and as no two bonuses are equal, the 400 checked further down can only
    // be this one.
    wheel->Init([] {
        LuckyWheel::Bonuses out;
        for (int i = 0; i < 8; ++i)
            out.push_back(std::make_shared<LuckyWheelCoinsBonus>(GameCurrencyType(100.0 * (i + 1)), Vector3(60, 900, 0)));
        return std::make_pair(out, 3);
    });
    bool closed = false;
    ASSERT_TRUE(wheel->Show(3, [&] { closed = true; }));
    Step(2);
    ASSERT_NE(ButtonOf("Button_Free"), nullptr);
    EXPECT_TRUE(ButtonOf("Button_Free")->Owner()->ActiveInHierarchy());
    // Asks for the message's own flag, so it must be switched off itself and not merely sit under
    // a hidden parent.
    EXPECT_FALSE(wheel->WinMessage()->Owner()->ActiveSelf());
    EXPECT_EQ(GameUtils::DeepChild<Label>(wheel->Owner(), "txtDailySpinLimit")->Text(), "0 / 3");
    ASSERT_TRUE(ButtonOf("Button_Free")->Press());
    // No step runs in between: the press itself has to start the spin.
    EXPECT_EQ(wheel->state(), LuckyWheel::State::SPINNING);
    // Allows up to 420 steps. The win checks below make sense only once the wheel has finished, so
    // running out of steps ends the test.
    ASSERT_TRUE(StepUntil([&] { return wheel->state() == LuckyWheel::State::FINISHED; }, 60 * 7));
    Step(60);  // the win panel pops up
    EXPECT_TRUE(wheel->WinMessage()->Owner()->ActiveInHierarchy());
    EXPECT_EQ(GameUtils::DeepChild<Label>(wheel->WinMessage(), "MoneyAmount")->Text(), "400");
    EXPECT_FALSE(ButtonOf("Button_Free")->Owner()->ActiveInHierarchy());

    // The open wheel with its win, drawn as the game draws it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    FrameRenderer painter(renderer, 540, 960);
    painter.Draw();
    std::set<uint32_t> colours;
    // Looks at every eighth pixel both ways, 68 by 120 samples. The pitch is in bytes and is
    // divided by 4 to index whole 32-bit pixels.
    for (int y = 0; y < 960; y += 8)
        for (int x = 0; x < 540; x += 8) colours.insert(static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]);
    // A blank frame would give a single colour, so several colours show that something was drawn.
    EXPECT_GT(colours.size(), 4u) << "the wheel draws";
    const std::filesystem::path dir = std::filesystem::path(QUORVIN_BIN_DIR) / ".." / "test-output";
    // Saving the PNG does not create folders, so this one must exist first.
    std::filesystem::create_directories(dir);
    EXPECT_EQ(IMG_SavePNG(surface, (dir / "lucky-wheel.png").string().c_str()), 0) << IMG_GetError();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);

    // The claim comes after the picture, as it leads to the wheel closing.
    ASSERT_TRUE(ButtonOf("Button_Claim")->Press());
    ASSERT_TRUE(StepUntil([&] { return closed; }, 60 * 5)) << "the fade's clip event closes the wheel";
    EXPECT_FALSE(wheel->IsOpen());
    // The win ends up in the pending bonus coins, and the exact 400 also shows that it was added
    // once.
    EXPECT_DOUBLE_EQ(UserData::PendingBonusCoins().Val(), 400);
}

}  // namespace
