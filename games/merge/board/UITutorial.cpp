/*
 * Opens and closes the board's information overlay, and holds back a fresh player's close press
 * until the introduction clip has reported its end through an animation event.
 */
#include "games/merge/board/UITutorial.h"

#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/player/UserData.h"

void UITutorial::OnCreate() {
    RegisterAnimationEvent("OnCompleteUITutorial", [this](const eng::AnimationEvent&) { OnCompleteUITutorial(); });
}

bool UITutorial::IsActive() const { return Owner()->ActiveInHierarchy(); }

void UITutorial::SetIsActive(bool value) { Owner()->SetActive(value); }

void UITutorial::ForceOpen() {
    if (!animsCollected_) {
        for (eng::Animator* anim : Owner()->GetComponentsInChildren<eng::Animator>(true)) anims_.emplace_back(anim);
        animsCollected_ = true;
    }
    // The controllers go before the overlay is switched on, so no introduction starts with it; a
    // Ref that no longer resolves is passed over.
    for (auto& ref : anims_)
        if (eng::Animator* anim = ref.Get()) anim->SetRuntimeAnimatorController(nullptr);
    // A still picture has no introduction to wait for.
    isCompletedUITutorial_ = true;
    SetIsActive(true);
}

void UITutorial::OnCompleteUITutorial() { isCompletedUITutorial_ = true; }

void UITutorial::CompleteTutorialInfo() {
    // A state above NONE skips this block, so closing a reopened overlay leaves a tutorial already
    // under way where it is.
    if (static_cast<int>(UserData::tutorialState()) <= static_cast<int>(UserData::TutorialState::NONE)) {
        if (!isCompletedUITutorial_) return;
        UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_BUY);
    }
    SetIsActive(false);
}
