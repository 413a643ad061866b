// The onboarding tutorial, one step each IDLE frame until onboarding is done: guided buys
// (vehicle, wings, creature), the play button, two more wings, their merge.
#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "progress/content/GameElementInfo.h"
#include "progress/player/UserData.h"
#include "shell/ui/FingerPanel.h"

namespace {

// Lets a missing button pass on as a null object, so the hint calls need no check of their own.
eng::SceneObject* ObjectOf(eng::Component* c) { return c ? c->Owner() : nullptr; }

bool HoldsWings(MergeSlot* slot) {
    MergableElement* element = slot->tenant();
    return element && element->Element() && element->Element()->TypeName() == GameElementType::Wings;
}

}  // namespace

// Progress is kept in UserData and each call looks at the current state afresh, moving on by at
// most one state. When a step's condition is not met, its hint is shown again.
void MergeManager::MakeTutorial() {
    using TS = UserData::TutorialState;
    SetSceneButtons();
    const auto spawn = ObjectOf(spawnElementButton_.Get());
    const int pointDown = static_cast<int>(FingerPanel::PointType::PointDown);
    switch (UserData::tutorialState()) {
        case TS::TUTORIAL_BUY:
            // The third buy ends this step: counts of 0 to 2 keep the finger on the buy button,
            // and 3 moves on to the play button.
            if (UserData::CountBuy() > 2) {
                UserData::SetTutorialState(TS::TUTORIAL_PLAYGAME);
                RefreshCurrentCreature();
            } else {
                hints_.PointFinger(spawn, uiMergeCam_.Get(), 0.5f, pointDown);
            }
            break;
        // This step just points; nothing in this switch moves the state on from here.
        case TS::TUTORIAL_PLAYGAME:
            hints_.PointFinger(ObjectOf(playButton_.Get()), uiMergeCam_.Get(), 1.5f, pointDown);
            break;
        case TS::TUTORIAL_BUY2: {
            int wings = 0;
            // Counts wings that have settled in a slot. Those still in the Appear state do not
            // count yet, so the merge step waits for two finished arrivals.
            for (MergeSlot* slot : Slots())
                if (slot->GetState() == MergeSlot::State::Occupied && HoldsWings(slot)) ++wings;
            if (wings > 1)
                UserData::SetTutorialState(TS::TUTORIAL_MERGE);
            else
                hints_.PointFinger(spawn, uiMergeCam_.Get(), 0.5f, pointDown);
            break;
        }
        case TS::TUTORIAL_MERGE: {
            // The first merge completes onboarding, and the break keeps the merge path from being
            // shown once more.
            if (UserData::CountMerges() > 0) {
                UserData::CompleteOnboarding();
                break;
            }
            // The list is rebuilt on each call, so the path follows wings that have moved to
            // another slot. Any state but IDLE is accepted here, which is wider than the Occupied
            // test of the step before.
            tutorialSlots_.clear();
            std::vector<MergeSlot*> path;
            for (MergeSlot* slot : Slots())
                if (slot->GetState() != MergeSlot::State::IDLE && HoldsWings(slot)) {
                    tutorialSlots_.emplace_back(slot);
                    path.push_back(slot);
                }
            hints_.ShowMergePath(path);
            break;
        }
        default:
            break;
    }
}
