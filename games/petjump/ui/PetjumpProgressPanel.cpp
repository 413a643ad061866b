/*
 * Links the round's header widgets to the game: it finds them by name on creation, then passes
 * show, hide and count requests on to the sack panel, the jump counter and the animator. A widget
 * that was not found turns its requests into no-ops, so callers need no checks. The pause button
 * takes the other direction, from the header back to the running game, its manager and the stored
 * player data.
 */
#include "games/petjump/ui/PetjumpProgressPanel.h"

#include "games/petjump/ui/GameBoxesPanel.h"
#include "games/petjump/popups/GameQuitPopup.h"
#include "games/petjump/ui/JumpPointCounter.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/CommonUIManager.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
PetjumpProgressPanel::Statics& PetjumpProgressPanel::S() { return eng::RunState<Statics>(); }


void PetjumpProgressPanel::OnCreate() {
    S().instance_ = this;
    eng::Transform* root = GetTransform();
    // The icon is looked up inside the sack, so a header without the sack has no fly target
    // either.
    if (eng::Transform* sack = GameUtils::DeepChild(root, "SackPanel")) {
        gameBoxesPanel = sack->Owner()->GetComponent<GameBoxesPanel>();
        gameBoxesTarget = GameUtils::DeepChild(sack, "SackIcon");
    }
    runCount = GameUtils::DeepChild<JumpPointCounter>(root, "RunCounter");
    if (eng::Transform* p = GameUtils::DeepChild(root, "PauseButton")) pauseButton = p->Owner();
    anim = GetComponent<eng::Animator>();
}

// Activates the object before it sets up the children. The round is kept as a bare pointer that
// the panel does not own. A missing manager counts as jump points being off.
void PetjumpProgressPanel::Show(const PetjumpRoundData* r) {
    Owner()->SetActive(true);
    round = r;
    PetjumpGameManager* manager = PetjumpGameManager::Instance();
    SetJumpPointsActive(manager && manager->IsJumpPointsActive() && UserData::JumpPoints() > 0);
    SetPauseButtonActive(true);
}

void PetjumpProgressPanel::Hide() { Owner()->SetActive(false); }

void PetjumpProgressPanel::SetBonusMode(bool isActive) {
    if (eng::Animator* a = anim.Get()) a->SetBool("IsTutorial", isActive);
    SetMoneyBoxes(!isActive);
}

void PetjumpProgressPanel::SetMoneyBoxes(bool isShow) {
    if (GameBoxesPanel* sack = gameBoxesPanel.Get()) isShow ? sack->Show() : sack->Hide();
}

void PetjumpProgressPanel::SetGameBoxes(int boxes, bool wait) {
    GameBoxesPanel* sack = gameBoxesPanel.Get();
    if (!sack) return;
    // Comes before the count, so even 0 leaves the sack visible, in its reset state.
    sack->Show();
    if (boxes != 0)
        sack->Set(boxes, wait);
    else
        sack->Reset();
}

void PetjumpProgressPanel::SetJumpPointsActive(bool isShow) {
    if (JumpPointCounter* c = runCount.Get()) c->SetIsActve(isShow);
}

void PetjumpProgressPanel::SetJumpPoints(int points) {
    if (JumpPointCounter* c = runCount.Get()) c->SetPoints(points);
}

void PetjumpProgressPanel::RefreshCurrentJumpPoint() {
    if (JumpPointCounter* c = runCount.Get()) c->RefreshPoints();
}

void PetjumpProgressPanel::SetPauseButtonActive(bool isShow) {
    if (eng::SceneObject* b = pauseButton.Get()) b->SetActive(isShow);
}

bool PetjumpProgressPanel::IsPauseButtonActive() const {
    eng::SceneObject* b = pauseButton.Get();
    return b && b->ActiveInHierarchy();
}

// The two callbacks capture nothing and look up the game and the manager again when they run,
// because either may be gone by the time the player answers the popup.
void PetjumpProgressPanel::OnPressPause() {
    GameQuitPopup* popup = CommonUIManager::Popup<GameQuitPopup>(CommonUIManager::kGameQuitPopup);
    PetjumpGame* game = PetjumpGame::Instance();
    if (popup) {
        popup->Show(
            [] {
                PetjumpGame* g = PetjumpGame::Instance();
                // Stored before UserQuit, so the quit already works with the replaced count;
                // without a game the count becomes 0.
                UserData::SetPendingBoxes(g ? g->VisitBoxes() : 0);
                if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->UserQuit();
            },
            [] {
                if (PetjumpGame* g = PetjumpGame::Instance()) g->Resume();
            });
    }
    if (game) game->Pause();
}

void PetjumpProgressPanel::AfterCoinFly() {
    if (GameBoxesPanel* sack = gameBoxesPanel.Get()) sack->AfterCoinFly();
}
