// Whole rounds of the shipped pet-jump scene, played through the game's own objects: a win to
// the end panel and back to the board, a fall to the try-again popup.
#include <cmath>

#include "games/petjump/ui/EndOfRegularLevel.h"
#include "games/petjump/popups/GameTryAgainPopup.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/player/UserData.h"
#include "tests/games/petjump/PetjumpFixture.h"

namespace petjump_tests {
namespace {

// Seeds the engine's random numbers before the app starts, so draws made from start-up on follow
// the same sequence in each run.
class PetjumpRoundTest : public PetjumpFixture {
protected:
    void SetUp() override {
        PetjumpFixture::SetUp();
        eng::Random::InitState(7);
        ASSERT_TRUE(StartApp());
    }
};

TEST_F(PetjumpRoundTest, RegularRoundWonReachesTheEndPanelAndTheBoard) {
    ASSERT_TRUE(OpenRound());
    const int bars = static_cast<int>(Game()->GameBars().size());
    ASSERT_GE(bars, 2);
    for (int i = 0; i < bars; ++i) {
        ASSERT_TRUE(JumpWhenAligned()) << "jump " << i;
        // Leaving JUMP says just that the jump is over, not how it went; a miss also leaves it,
        // which is why HIT is ruled out separately.
        ASSERT_TRUE(StepUntil([] { return Player()->GetState() != PetjumpPlayer::State::JUMP; }, 60));
        ASSERT_NE(Player()->GetState(), PetjumpPlayer::State::HIT) << "missed bar " << i;
    }
    ASSERT_TRUE(StepUntil([] { return Manager()->GetState() == PetjumpGameManager::State::SHOW_WIN; }, 300));
    EXPECT_EQ(UserData::CurrentTierGamesPlayed(), 1);
    EXPECT_EQ(UserData::JumpPoints(), 1);
    EXPECT_EQ(UserData::TotalGamesWon(), 1);
    auto* panel = eng::SceneObject::Find("EndOfLevelUI")->GetComponent<EndOfRegularLevel>();
    ASSERT_NE(panel, nullptr);
    // Continues from the panel by a direct call in place of a click. The screen name alone is not
    // enough to go on: Uncovered() must hold as well before the game's own object is checked to be
    // off.
    panel->ContinueFlow();
    ASSERT_TRUE(StepUntil([] { return AppManager::CurrentScreen() == "Merge" && Uncovered(); }, 600));
    EXPECT_FALSE(Manager()->Owner()->ActiveSelf());
}

TEST_F(PetjumpRoundTest, FallOffersTryAgainAndRetryRebuildsTheRound) {
    ASSERT_TRUE(OpenRound());
    // Jump while the first bar is far from the pet: a miss.
    PetjumpBar* bar = Game()->GameBars()[0].Get();
    // Both conditions are needed: the bar must be in MOVE, and more than 0.3 to either side of the
    // pet. JumpWhenAligned() would do the opposite, so the jump is made straight through
    // TryJump().
    ASSERT_TRUE(StepUntil([&] {
        return bar->GetState() == PetjumpBar::State::MOVE &&
               std::abs(bar->BarObject()->Position().x - Player()->PlayerObject()->Position().x) > 0.3f;
    }));
    ASSERT_TRUE(Game()->TryJump());
    ASSERT_TRUE(StepUntil([] { return Game()->GetState() == PetjumpGame::State::FALL_PAUSE; }, 200));
    GameTryAgainPopup* popup = CommonUIManager::Popup<GameTryAgainPopup>(CommonUIManager::kGameTryAgainPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Owner()->ActiveInHierarchy());
    popup->OnConfirm();
    ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying(); }, 60));
    // Index 0 and START show that the retry began from the first bar and not from the one that was
    // missed.
    EXPECT_EQ(Game()->CurrentBarIndex(), 0);
    EXPECT_EQ(Player()->GetState(), PetjumpPlayer::State::START);
}

}  // namespace
}  // namespace petjump_tests
