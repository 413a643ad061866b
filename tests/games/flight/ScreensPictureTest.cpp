// The flight canvas rendered offscreen: the end-of-flight window as a new record with 24 coins
// and 12 gems during onboarding, and the upgrade screen after it; both written as PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/frontend/FrameRenderer.h"
#include "platform/render/display/Screen.h"
#include "tests/games/flight/FlightScreensFixture.h"

namespace flight_tests {
namespace {

class ScreensPictureTest : public FlightScreensFixture {
protected:
    // The size of the surface, and also of the screen the test sets, so the layout fills the
    // picture exactly.
    static constexpr int W = 540, H = 960;
    /// Renders the frame to a PNG in the test output; the number of pixels that are not the
    /// clear colour.
    int Render(const std::string& file) {
        // A software renderer on a surface needs no window. In this format the bytes lie in memory
        // as red, green, blue, alpha on every platform, which the pixel count below relies on.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        EXPECT_NE(renderer, nullptr) << SDL_GetError();
        if (!renderer) return 0;
        {
            // The inner block ends the painter's life before the renderer it draws with is
            // destroyed.
            eng::FrameRenderer painter(renderer, W, H);
            painter.Draw();
            // SDL may hold drawing commands back until the frame is presented, so this comes
            // before the surface is read or saved.
            SDL_RenderPresent(renderer);
        }
        std::filesystem::create_directories(QUORVIN_BIN_DIR "/test-output");
        EXPECT_EQ(IMG_SavePNG(surface, (std::string(QUORVIN_BIN_DIR "/test-output/") + file).c_str()), 0);
        int drawn = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Rows are found through the pitch, since SDL may pad a row beyond W * 4 bytes.
                const Uint8* px = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                // Black counts as the clear colour; alpha is ignored.
                drawn += px[0] + px[1] + px[2] > 0;
            }
        // The renderer goes first because it draws into the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return drawn;
    }
};

TEST_F(ScreensPictureTest, WindowAsNewRecordAndUpgradeScreenRenderWithTheirTexts) {
    eng::Screen::SetSize(W, H);
    // This state keeps the onboarding unfinished, which is what hides the rewarded button below.
    UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY2);
    Child("Progress")->Owner()->SetActive(false);
    upgrades->Owner()->SetActive(false);
    window->Show(UiWinMessage::MessageType::NewRecord, 123, 123, 400, GameCurrencyType(24), GameCurrencyType(12), {});
    // Gives the window's opening time to run before its texts and picture are checked.
    Step(30);
    EXPECT_EQ(TextUnder(Child("PrizeCoins"), "Text"), "24");
    EXPECT_EQ(TextUnder(Child("PrizeDiamonds"), "Text"), "12");
    EXPECT_TRUE(Child("PrizeDiamonds")->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(Child("ButtonRV")->Owner()->ActiveInHierarchy()) << "no rewarded button during onboarding";
    EXPECT_TRUE(Child("ButtonClaim")->Owner()->ActiveInHierarchy());
    EXPECT_TRUE(Child("TitleNewRecord")->Owner()->ActiveInHierarchy());
    // More than half of the 518400 pixels must be drawn, so an empty or mostly empty canvas fails.
    EXPECT_GT(Render("flight-win-message.png"), W * H / 2);

    window->Owner()->SetActive(false);
    FinishOnboarding();
    // A played flight and 10 gems, the price the slingshot button is expected to show.
    UserData::SetCurrentTierGamesPlayed(1);
    UserData::AddDiamonds(GameCurrencyType(10), false);
    upgrades->Show(true);
    Step(60);
    EXPECT_TRUE(Child("Performance")->Owner()->ActiveInHierarchy());
    EXPECT_TRUE(Child("ButtonSlingshot")->Owner()->ActiveInHierarchy());
    EXPECT_EQ(TextUnder(Child("ButtonSlingshot"), "Price"), "10");
    EXPECT_GT(Render("flight-upgrades.png"), W * H / 2);
}

}  // namespace
}  // namespace flight_tests
