// The first-start overlay: its close waits for the introduction on a fresh player, only hides
// once the tutorial has begun, and the still picture of the information button stays still and
// can be closed.
#include <gtest/gtest.h>

#include "games/merge/board/UITutorial.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/player/UserData.h"
#include "support/EngineFixture.h"

namespace {

using TutorialState = UserData::TutorialState;

class UITutorialTest : public testing_support::EngineFixture {
protected:
    /// "FTUE" as the board holds it: inactive, its introduction clip ending with the event.
    UITutorial* MakeOverlay() {
        eng::SceneObject* object = eng::CreateUIObject("FTUE");
        object->AddComponent<eng::Animator>()->SetController("Animators/FTUE");
        eng::CreateUIObject("Card", object->GetTransform())->AddComponent<eng::Animator>()->SetController("Animators/AlbumButton");
        auto* overlay = object->AddComponent<UITutorial>();
        object->SetActive(false);
        return overlay;
    }
    static eng::Animator* Anim(UITutorial* overlay) { return overlay->Owner()->GetComponent<eng::Animator>(); }
};

TEST_F(UITutorialTest, FreshPlayerClosesOnlyAfterTheIntroduction) {
    UITutorial* overlay = MakeOverlay();
    overlay->SetIsActive(true);
    Step(1);
    overlay->CompleteTutorialInfo();
    EXPECT_TRUE(overlay->IsActive()) << "the introduction still plays";
    EXPECT_EQ(UserData::tutorialState(), TutorialState::NONE);

    ASSERT_TRUE(StepUntil([&] { return overlay->isCompletedUITutorial(); }, 120)) << "the clip's end event";
    overlay->CompleteTutorialInfo();
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_EQ(UserData::tutorialState(), TutorialState::TUTORIAL_BUY);
}

TEST_F(UITutorialTest, StillPictureOnAPlayerInTheTutorialOnlyHides) {
    UserData::SetTutorialState(TutorialState::TUTORIAL_MERGE);
    UITutorial* overlay = MakeOverlay();
    overlay->ForceOpen();
    EXPECT_TRUE(overlay->IsActive());
    for (eng::Animator* a : overlay->Owner()->GetComponentsInChildren<eng::Animator>(true))
        EXPECT_EQ(a->RuntimeAnimatorController(), nullptr) << a->Owner()->Name();
    overlay->CompleteTutorialInfo();
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_EQ(UserData::tutorialState(), TutorialState::TUTORIAL_MERGE);

    overlay->SetIsActive(true);
    Step(90);
    EXPECT_EQ(Anim(overlay)->RuntimeAnimatorController(), nullptr) << "still on later openings";
    overlay->ForceOpen();
    EXPECT_EQ(Anim(overlay)->RuntimeAnimatorController(), nullptr);
}

TEST_F(UITutorialTest, StillPictureOnAFreshPlayerCanBeClosed) {
    UITutorial* overlay = MakeOverlay();
    // Without controllers no introduction plays, so none could ever mark it as played.
    overlay->ForceOpen();
    Step(90);
    overlay->CompleteTutorialInfo();
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_EQ(UserData::tutorialState(), TutorialState::TUTORIAL_BUY);
}

}  // namespace
