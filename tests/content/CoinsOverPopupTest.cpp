// Coins flying over an open common popup are drawn above it: the common UI as its scene builds
// it, the no-coins popup open, a coin flight half way; the frame is written to
// test-output/coins-over-popup.png and compared with the same frame after the flight.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "content/scenes/CommonUIScene.h"
#include "games/common/FlyCoinsEngine.h"
#include "games/merge/popups/PopupScreenPoint.h"
#include "games/merge/popups/UINoMoneyMessage.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/CommonUIManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

constexpr int kWidth = 540, kHeight = 960;

class CoinsOverPopupTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(kWidth, kHeight);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        EngineFixture::TearDown();
    }
    /// The pixel at a screen point (origin bottom-left).
    SDL_Color Pixel(const Vector3& screen) const {
        const int x = int(screen.x), y = kHeight - 1 - int(screen.y);
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static int Distance(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(CoinsOverPopupTest, FlyingCoinsAreDrawnAboveTheOpenPopup) {
    SceneManager::BuilderOf(CommonUIManager::kSceneName)(*SceneManager::GetActiveScene());
    // Without the manager the scene stays a still picture (it would start the application).
    DestroyNow(SceneObject::Find("QmergeCommonUI")->GetComponent<CommonUIManager>());
    // A screen under the popups, as the board would be.
    auto* back = SceneObject::Create("ScreenCam")->AddComponent<Camera>();
    back->SetDepth(2);
    back->SetClearFlags(ClearMode::SolidColor);
    back->SetBackgroundColor(Color(0.2f, 0.6f, 0.3f));

    auto* popup = GameUtils::DeepChild<UINoMoneyMessage>(SceneObject::Find("QmergeCommonUI"), "NoMoneyMessage");
    ASSERT_NE(popup, nullptr);
    popup->Show(0, GameCurrencyType(3));
    Step(30);  // the opening fade
    // Drawn by the popups' camera, the popup is hit there too: its claim button takes the press.
    const Vector3 claim = PopupScreenPoint::Of(popup->claimCoinsButton()->GetTransform());
    SceneObject* hit = EventSystem::Current().Raycast({claim.x, claim.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == popup->claimCoinsButton() || hit->GetTransform()->IsChildOf(popup->claimCoinsButton()->GetTransform()))
        << hit->Name();
    FlyCoinsEngine* fly = FlyCoinsEngine::Instance();
    ASSERT_NE(fly, nullptr);
    const Vector3 from = PopupScreenPoint::Of(GameUtils::DeepChild(popup->Owner(), "Needed_Coins")->GetTransform());
    const Vector3 to = PopupScreenPoint::Of(GameUtils::DeepChild(popup->Owner(), "CoinIcon")->GetTransform());
    fly->FlyObject(FlyCoinsEngine::ObjectType::Coins, from, to, std::nullopt, GameCurrencyType(8), nullptr, nullptr,
                   false, false);
    Step(40);  // past the burst and the wait, half way to the counter
    ASSERT_FALSE(fly->IsFree());

    FrameRenderer painter(renderer, kWidth, kHeight);
    painter.Draw();
    const std::filesystem::path dir = std::filesystem::path(QUORVIN_BIN_DIR) / ".." / "test-output";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "coins-over-popup.png").string();
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();

    Camera* coinCam = fly->coinVfxCam();
    ASSERT_NE(coinCam, nullptr);
    std::vector<Vector3> coins;
    std::vector<SDL_Color> withCoins;
    for (const auto& job : fly->animJobs())
        for (const auto& coin : job.usedCoinsInfo)
            if (Transform* t = coin.coinRef.Get()) {
                const Vector3 p = coinCam->WorldToScreenPoint(t->Position());
                if (p.x < 1 || p.y < 1 || p.x >= kWidth - 1 || p.y >= kHeight - 1) continue;
                coins.push_back(p);
                withCoins.push_back(Pixel(p));
            }
    ASSERT_FALSE(coins.empty());

    // The same frame without the coins: the popup is what lies under each of them.
    fly->ForceFinishJobs();
    Step(1);
    painter.Draw();
    const SDL_Color screen = Pixel({5, 5, 0});
    int overCard = 0;
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        const SDL_Color under = Pixel(coins[i]);
        EXPECT_GT(Distance(under, screen), 30) << "no popup under the coin";
        // Judged over the popup's cream card: over its own coin picture a flying coin looks alike.
        if (under.r <= 230 || under.g <= 220) continue;
        ++overCard;
        EXPECT_GT(Distance(withCoins[i], under), 60) << "the coin is hidden by the popup";
    }
    EXPECT_GT(overCard, 0) << "no coin crossed the popup's card";
}

}  // namespace
