#pragma once
// The test application root of the navigation tests, the common UI and the shipped pet-jump
// scene: OpenRound opens the game and steps until its round is in play.
#include <string>

#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "platform/engine/random/Random.h"
#include "shell/FlowFixture.h"
#include "games/merge/board/MergeManager.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/TransitionPanel.h"

namespace petjump_tests {

class PetjumpFixture : public shell_tests::FlowFixture {
protected:
    static bool Uncovered() {
        TransitionPanel* panel = TransitionPanel::Instance();
        return panel && !panel->Blocker()->ActiveSelf() && panel->IsOut();
    }
    /// Starts the root, whose launch flow loads the common UI and opens the board.
    bool StartApp() {
        if (!StartRoot()) return false;
        return StepUntil([] { return CommonUIManager::Instance() && MergeManager::Instance() && Uncovered(); }, 900);
    }
    /// Opens the game from the board (regular or bonus) and steps until taps are taken.
    bool OpenRound(bool bonus = false) {
        FlowManager::OpenPetJumpGame(bonus);
        return StepUntil([] {
            auto* m = PetjumpGameManager::Instance();
            auto* g = PetjumpGame::Instance();
            return m && g && m->GetState() == PetjumpGameManager::State::PLAY_ROUND && g->IsPlaying();
        }, 600);
    }
    static PetjumpGameManager* Manager() { return PetjumpGameManager::Instance(); }
    static PetjumpGame* Game() { return PetjumpGame::Instance(); }
    static PetjumpPlayer* Player() { return PetjumpPlayer::Instance(); }

    /// Steps until the next bar lies under the pet, then taps; false when it never did.
    bool JumpWhenAligned(int maxFrames = 600) {
        PetjumpGame* g = Game();
        const int index = g->CurrentBarIndex();
        PetjumpBar* bar = g->GameBars()[static_cast<size_t>(index)].Get();
        auto aligned = [&] {
            PetjumpPlayer* p = Player();
            if (!p->CanJump() || bar->GetState() != PetjumpBar::State::MOVE) return false;
            // Where the bar will be when the jump lands (0.4 s): close enough to the centre.
            const float petX = p->PlayerObject()->Position().x;
            const float barX = bar->BarObject()->Position().x;
            return std::abs(barX - petX) < 0.03f;
        };
        if (!StepUntil(aligned, maxFrames)) return false;
        return g->TryJump();
    }
};

}  // namespace petjump_tests
