/*
 * Drives the board's part of the onboarding from the saved tutorial state. Each Step either points
 * the finger at what the player should do next or, when the goal is met, saves the next state. A
 * step that advances does not point, so the new state's hint appears with the following call. The
 * pointing goes through the hints object, which shares its finger with the idle hints.
 */
#include "games/merge/board/MergeBoardTutorial.h"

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

eng::SceneObject* ObjectOf(eng::Component* c) { return c ? c->Owner() : nullptr; }

bool HoldsWings(MergeSlot* slot) {
    MergableElement* element = slot->tenant();
    return element && element->Element() && element->Element()->TypeName() == GameElementType::Wings;
}

}  // namespace

void MergeBoardTutorial::Step() {
    using TS = UserData::TutorialState;
    // Must come first, since the spawn and play buttons are read from the board right after it.
    board_.SetSceneButtons();
    const auto spawn = ObjectOf(board_.spawnElementButton_.Get());
    const int pointDown = static_cast<int>(FingerPanel::PointType::PointDown);
    switch (UserData::tutorialState()) {
        case TS::TUTORIAL_BUY:
            // Purchases 0 to 2 keep the finger on the spawn button; the third moves the tutorial
            // on.
            if (UserData::CountBuy() > 2) {
                UserData::SetTutorialState(TS::TUTORIAL_PLAYGAME);
                MergeManager::RefreshCurrentCreature();
            } else {
                board_.hints_.PointFinger(spawn, board_.UiMergeCam(), 0.5f, pointDown);
            }
            break;
        case TS::TUTORIAL_PLAYGAME:
            board_.hints_.PointFinger(ObjectOf(board_.playButton_.Get()), board_.UiMergeCam(), 1.5f, pointDown);
            break;
        case TS::TUTORIAL_BUY2: {
            int wings = 0;
            for (MergeSlot* slot : board_.Slots())
                if (slot->GetState() == MergeSlot::State::Occupied && HoldsWings(slot)) ++wings;
            // Two occupied slots with wings are needed, enough for the merge the next state asks
            // for.
            if (wings > 1)
                UserData::SetTutorialState(TS::TUTORIAL_MERGE);
            else
                board_.hints_.PointFinger(spawn, board_.UiMergeCam(), 0.5f, pointDown);
            break;
        }
        case TS::TUTORIAL_MERGE: {
            if (UserData::CountMerges() > 0) {
                UserData::CompleteOnboarding();
                break;
            }
            // Emptied first, so repeated steps do not pile up the same slots. With no wings on the
            // board the path is empty and ShowMergePath does nothing.
            tutorialSlots_.clear();
            std::vector<MergeSlot*> path;
            for (MergeSlot* slot : board_.Slots())
                if (slot->GetState() != MergeSlot::State::IDLE && HoldsWings(slot)) {
                    tutorialSlots_.emplace_back(slot);
                    path.push_back(slot);
                }
            board_.hints_.ShowMergePath(path);
            break;
        }
        default:
            break;
    }
}
