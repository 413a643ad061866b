/*
 * Turns finger input into the outcome of one move. Press stores the finger and the element,
 * UpdateDrag takes the board from PRESS to DRAG and to and fro between DRAG and AboutToDelete, and
 * StopDrag reads that state to choose a tap, a drop or a deletion before it clears the move. A
 * drop tries a merge first and otherwise looks for the nearest usable slot. One egg can wait in
 * the hatch queue; it blocks merges until UpdateHatchQueue hatches it or the queue is cleared.
 */
#include "games/merge/board/MergeBoardDrag.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "games/merge/board/BoardEventParams.h"
#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/merge/board/CurrentCreatureUI.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/input/Finger.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "shell/audio/VibrationManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/HideElementsController.h"
#include "shell/ui/InAppMessage.h"

namespace {

// Stands for a distance that cannot be measured. It fails the nearness tests below, so a missing
// camera or button leads to no merge, no move and no delete mark.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// The drag starts when the finger's scaled total movement is longer than 2 (squared: 4).
constexpr float kDragStartSqrDistance = 4.0f;

// Null gives an empty name, so the log lines can be built when nothing is dragged or queued.
std::string NameOf(const MergableElement* element) { return element ? element->Owner()->Name() : std::string(); }

// Names for the log lines. The empty string after the switch answers a value outside the listed
// states.
const char* SlotStateName(MergeSlot::State state) {
    switch (state) {
        case MergeSlot::State::IDLE: return "IDLE";
        case MergeSlot::State::Occupied: return "Occupied";
        case MergeSlot::State::Occupied_Still: return "Occupied_Still";
        case MergeSlot::State::Hatch: return "Hatch";
        case MergeSlot::State::Appear: return "Appear";
        case MergeSlot::State::Merge: return "Merge";
    }
    return "";
}

/// The analytics name of a kind in "Merge": a creature is "Zibby".
std::string MergeTypeName(GameElementType type) {
    return type == GameElementType::Creature ? std::string("Zibby") : ToString(type);
}

// An element without a HideElementsController is left as it is. DeleteDragged calls this before
// the delete motion starts.
void ShowMarkedParts(MergableElement* element) {
    if (!element) return;
    if (auto* hider = element->Owner()->GetComponent<HideElementsController>()) hider->ShowHiddenElements();
}

}  // namespace

using State = MergeManager::State;

// Stores the pair and leaves the board's state alone. The board must also be in PRESS for the next
// movement to start a drag or for a release to count as a tap.
void MergeBoardDrag::Press(int fingerIndex, MergableElement* element) {
    fingerID_ = fingerIndex;
    draggedElement_ = element;
}

// The finger index is kept, which does no harm: without an element UpdateDrag and StopDrag return
// before they compare it. An element already in its delete motion stays in deletedElem_ until
// OnDeleteMergableFinish.
void MergeBoardDrag::Forget() {
    draggedElement_.Reset();
    elementHatchInQueue_.Reset();
}

// The tenant's handler decides the result, so the element that stays on its slot is the one merged
// into. Null means no merge, also when the tenant has no handler.
MergableElement* MergeBoardDrag::GetMergeResult(MergableElement* tenant, MergableElement* dragged) {
    if (!tenant || !dragged || !tenant->MergeIntoHandler) return nullptr;
    return tenant->MergeIntoHandler(dragged, 1);
}

// Measured in the camera's viewport, so the thresholds do not depend on the resolution in pixels.
// Depth is ignored: points seen at (0.2, 0.5) and (0.5, 0.9) are hypot(0.3, 0.4) = 0.5 apart.
float MergeBoardDrag::ViewportDist(const eng::Vector3& a, const eng::Vector3& b) const {
    eng::Camera* cam = board_.MergeMainCamera();
    if (!cam) return kInfinity;
    const eng::Vector3 va = cam->WorldToViewportPoint(a);
    const eng::Vector3 vb = cam->WorldToViewportPoint(b);
    return std::hypot(va.x - vb.x, va.y - vb.y);
}

// Both elements must share the very same record object; the pointers are compared, not the
// contents. A queued egg refuses every slot, and the dragged element's own slot is refused because
// its tenant is the dragged element itself.
bool MergeBoardDrag::IsSlotPossibleForMerge(MergeSlot* slot) const {
    if (elementHatchInQueue_ || !slot || slot->GetState() != MergeSlot::State::Occupied) return false;
    MergableElement* tenant = slot->tenant();
    MergableElement* dragged = draggedElement_.Get();
    if (!tenant || !dragged || tenant == dragged) return false;
    const auto& record = tenant->Element();
    return record && record.get() == dragged->Element().get();
}

// Returns the closest of the element's own slot and the free, unlocked slots in reach. Null comes
// back when neither qualifies, for example when there is no board camera.
MergeSlot* MergeBoardDrag::FindClosestEmptySlot(const eng::Vector3& position) const {
    MergableElement* dragged = draggedElement_.Get();
    MergeSlot* own = dragged ? dragged->Slot() : nullptr;
    MergeSlot* best = nullptr;
    float bestDistance = kInfinity;
    for (MergeSlot* slot : board_.Slots()) {
        const bool isOwn = slot == own;
        if (!isOwn && !(slot->IsFree() && slot->lockedState() == LockedState::Unlocked)) continue;
        const float d = ViewportDist(position, slot->position());
        // The own slot has no distance limit, so an element dropped far from everything returns
        // home. Another slot must lie within MOVE_MIN_DISTANCE and be nearer than the best so far;
        // on a tie the earlier slot in the list stays.
        if (d < bestDistance && (isOwn || d < MergeManager::MOVE_MIN_DISTANCE)) {
            bestDistance = d;
            best = slot;
        }
    }
    return best;
}

// The element and the button are drawn by different cameras, so each is projected by its own one
// and the two are compared in viewport space. The board camera stands in when there is no drag
// camera.
float MergeBoardDrag::DeleteButtonDistance() const {
    MergableElement* dragged = draggedElement_.Get();
    eng::Animator* button = board_.deleteCreatureButton_.Get();
    eng::Camera* dragCam = board_.DragCam() ? board_.DragCam() : board_.MergeMainCamera();
    eng::Camera* uiCam = board_.UiMergeCam();
    if (!dragged || !button || !dragCam || !uiCam) return kInfinity;
    const eng::Vector3 e = dragCam->WorldToViewportPoint(dragged->GetTransform()->Position());
    const eng::Vector3 b = uiCam->WorldToViewportPoint(button->GetTransform()->Position());
    return std::hypot(e.x - b.x, e.y - b.y);
}

// Works only in DRAG. The button's "Drag" flag follows the wider hover test and "Hover" the delete
// radius, while the state changes on the delete radius alone.
void MergeBoardDrag::MarkCreatureForDelete() {
    if (board_.GetState() != State::DRAG) return;
    const float d = DeleteButtonDistance();
    if (eng::Animator* button = board_.deleteCreatureButton_.Get()) {
        button->SetBool("Drag", d < MergeManager::HoverRadiusCheck);
        button->SetBool("Hover", d < MergeManager::DeleteRadiusCheck);
    }
    if (d < MergeManager::DeleteRadiusCheck) board_.SetState(State::AboutToDelete);
}

// The way back from AboutToDelete. At exactly DeleteRadiusCheck neither this nor
// MarkCreatureForDelete changes the state. If the button or a camera disappears, the infinite
// distance returns the board to DRAG.
void MergeBoardDrag::UnmarkCreatureForDelete() {
    if (board_.GetState() != State::AboutToDelete) return;
    if (DeleteButtonDistance() <= MergeManager::DeleteRadiusCheck) return;
    board_.SetState(State::DRAG);
    if (eng::Animator* button = board_.deleteCreatureButton_.Get()) {
        button->SetBool("Hover", false);
        button->SetBool("Drag", true);
    }
}

void MergeBoardDrag::UpdateDrag(const eng::Finger& finger) {
    MergableElement* dragged = draggedElement_.Get();
    if (!dragged || finger.Index() != fingerID_) return;
    switch (board_.GetState()) {
        case State::PRESS:
            // Squared lengths avoid a root. A movement of (2, 0) gives 4 and is still a press,
            // while (2, 1) gives 5 and starts the drag. This call only starts it; the element
            // follows the finger from the next one.
            if (finger.TotalScaledDelta().SqrMagnitude() > kDragStartSqrDistance) {
                board_.SetState(State::DRAG);
                dragged->StartDrag(finger);
            }
            break;
        case State::DRAG:
        case State::AboutToDelete: {
            const eng::Vector2& p = finger.ScreenPosition();
            dragged->UpdtaeTouchPos(board_.ArenaPosition(p.x, p.y, 0));
            UpdateEyeFollow(finger);
            // The state is read once and one branch runs, so a single update cannot mark the
            // element and unmark it again.
            if (board_.GetState() == State::DRAG)
                MarkCreatureForDelete();
            else
                UnmarkCreatureForDelete();
            break;
        }
        default:
            break;
    }
}

void MergeBoardDrag::ClearDrag() {
    draggedElement_.Reset();
    fingerID_ = -1;
}

// Releases the move according to the state UpdateDrag left behind: PRESS is a tap, DRAG a drop,
// AboutToDelete a deletion. Any other state only clears the references and stamps the idle time.
void MergeBoardDrag::StopDrag(const eng::Finger& finger) {
    MergableElement* dragged = draggedElement_.Get();
    if (!dragged || finger.Index() != fingerID_) return;
    switch (board_.GetState()) {
        case State::PRESS:
            dragged->PressElement();
            board_.SetState(State::IDLE);
            break;
        case State::DRAG:
            if (eng::Animator* button = board_.deleteCreatureButton_.Get()) button->SetBool("Drag", false);
            TryMakeMergeOrMove(finger);
            break;
        case State::AboutToDelete:
            if (!DeleteDragged(finger)) {
                // Refused: the references go like at every end, the idle time stays.
                ClearDrag();
                return;
            }
            break;
        default:
            break;
    }
    ClearDrag();
    UserData::SetLastTimeGoIdle(eng::DateTime::UtcNow());
}

// Returns true only for a merge; a move or a return home gives false. The board leaves DRAG on
// each path that has an element, to LEVEL_UP or IDLE.
bool MergeBoardDrag::TryMakeMergeOrMove(const eng::Finger& finger) {
    MergableElement* dragged = draggedElement_.Get();
    if (!dragged) return false;
    MergeData* data = MergeData::Instance();
    MergeSlot* target = nullptr;
    for (MergeSlot* slot : board_.Slots()) {
        // An occupied slot without a tenant is logged and skipped, so the loop can go on with the
        // remaining slots.
        if (slot->GetState() == MergeSlot::State::Occupied && !slot->tenant()) {
            AppManager::CrashlyticsLog(fmt::format(
                "tennant is null exception. slotName={0}, slotState={1} dragged={2}, abouttohatch={3}", slot->slotID(),
                SlotStateName(slot->GetState()), NameOf(dragged), NameOf(elementHatchInQueue_.Get())));
            continue;
        }
        if (!IsSlotPossibleForMerge(slot)) continue;
        if (ViewportDist(dragged->GetTransform()->Position(), slot->tenant()->GetTransform()->Position()) >=
            MergeManager::MERGE_MIN_DISTANCE)
            continue;
        // The last element of a tier has nothing to merge into. The player gets the message and
        // the search continues, so the drop can still end as a move.
        if (data && data->IsLastInTier(*dragged->Element())) {
            InAppMessage::Show(MergeManager::kMaxLevelMergeMessage);
            continue;
        }
        target = slot;
        break;
    }

    // The result is asked before the element leaves its slot: without one the drop is a move.
    MergableElement* result = target ? GetMergeResult(target->tenant(), dragged) : nullptr;
    if (target && !result)
        eng::Log::Warning("No merge result for " + NameOf(dragged) + " on slot " + target->slotID());
    if (result) {
        // Both kinds are copied before the merge begins, because the analytics below need them
        // after the tenant and the dragged element have been handed over.
        const GameElementType targetType = target->tenant()->Element()->TypeName();
        const GameElementType draggedType = dragged->Element()->TypeName();
        // The home slot lets go before the target takes the element, so the two slots do not both
        // hold it.
        if (MergeSlot* home = dragged->Slot()) home->RemoveCurrentElement(true);
        std::function<void()> afterMerge;
        if (board_.CheckIncreaseLevel(targetType, target)) {
            // Set before the merge starts, because the callback looks for LEVEL_UP when it has to
            // put the board back to IDLE.
            board_.SetState(State::LEVEL_UP);
            eng::Ref<MergeManager> me(&board_);
            eng::Ref<MergeSlot> slotRef(target);
            // Runs when the merge is over, perhaps after the board or the slot has gone, so both
            // are held as references and tested. The tenant is read again here because the merge
            // may have put another element on the slot.
            afterMerge = [me, slotRef] {
                MergeManager* board = me.Get();
                MergeSlot* slot = slotRef.Get();
                if (!board || !slot) return;
                MergableElement* tenant = slot->tenant();
                const bool raised = tenant && tenant->Element() &&
                                    board->TryIncreaseLevel(tenant->Element()->TypeName(), slot);
                // Nothing to raise after all: the board must not stay in LEVEL_UP.
                if (!raised && board->GetState() == State::LEVEL_UP) board->SetState(State::IDLE);
            };
        } else {
            board_.SetState(State::IDLE);
        }
        target->MergeWithResult(dragged, result, std::move(afterMerge));

        Quorvin::SDK::Analytics::AnalyticsParams params;
        params.Set("outcome", "success");
        params.Set("type", MergeTypeName(targetType));
        params.Set("item1_level", UserData::GetCurrentLevel(targetType));
        params.Set("item2_level", UserData::GetCurrentLevel(draggedType));
        AppManager::AnalyticsEvent("Merge", params);
        UserData::SetCountMerges(UserData::CountMerges() + 1);
        ++MergeManager::S().mergesBetweenFlights_;
        VibrationManager::PlayVibration(VibrationType::Heavy);
        return true;
    }

    // The found slot may be the element's own; it is then detached and attached again to the same
    // place. With no slot found it is not detached, and only the drag ends.
    if (MergeSlot* slot = FindClosestEmptySlot(dragged->GetTransform()->Position())) {
        if (MergeSlot* home = dragged->Slot()) home->RemoveCurrentElement(true);
        slot->AttachElement(dragged, true, false);
    }
    dragged->StopDrag(finger);
    board_.SetState(State::IDLE);
    return false;
}

// Guards the player's best element of a kind. True means its level equals the current level for
// that kind and fewer than two occupied slots hold such an element.
bool MergeBoardDrag::IsElementLastInSlots(MergableElement* element) const {
    if (!element || !element->Element()) return false;
    const GameElementInfo& record = *element->Element();
    const GameElementType type = record.TypeName();
    if (record.level != UserData::GetCurrentLevel(type)) return false;
    int count = 0;
    for (MergeSlot* slot : board_.Slots()) {
        if (slot->GetState() != MergeSlot::State::Occupied) continue;
        MergableElement* tenant = slot->tenant();
        if (tenant && tenant->Element() && tenant->Element()->TypeName() == type && tenant->Element()->level == record.level)
            ++count;
    }
    // The element counts itself while its slot is Occupied. With current level 7, two level 7
    // elements give 2 and one may go; a single one gives 1 and is kept.
    return count < 2;
}

// A refusal ends the drag, resets the button, shows a message and returns false, which makes
// StopDrag skip the idle time. Otherwise the element leaves its slot and flies off, and
// deletedElem_ holds it until the motion ends.
bool MergeBoardDrag::DeleteDragged(const eng::Finger& finger) {
    MergableElement* element = draggedElement_.Get();
    eng::Animator* button = board_.deleteCreatureButton_.Get();
    if (IsElementLastInSlots(element)) {
        element->StopDrag(finger);
        if (button) {
            button->SetBool("Drag", false);
            button->SetBool("Hover", false);
        }
        InAppMessage::Show(MergeManager::kMaxLevelDeleteMessage);
        board_.SetState(State::IDLE);
        return false;
    }
    Quorvin::SDK::Analytics::AnalyticsParams params = BoardEventParams();
    params.Set("Type", element->Element() ? ToString(element->Element()->TypeName()) : std::string());
    AppManager::AnalyticsEvent("DeleteMergable", params);

    if (MergeSlot* slot = element->Slot()) slot->RemoveCurrentElement(true);
    ShowMarkedParts(element);
    if (button) {
        button->SetTrigger("Delete");
        button->SetBool("Drag", false);
        button->SetBool("Hover", false);
    }
    // Without the board camera or the button the motion ends where the element already is.
    eng::Vector3 target = element->GetTransform()->Position();
    if (eng::Camera* cam = board_.MergeMainCamera(); cam && button) {
        const eng::Vector3 screen = cam->WorldToScreenPoint(button->GetTransform()->Position());
        const float depth = board_.uiMerge_ ? board_.uiMerge_->GetTransform()->Position().z : screen.z;
        target = cam->ScreenToWorldPoint(eng::Vector3(screen.x, screen.y, depth));
    }
    // Stored before DeleteElement, so the finish callback clears it even if it were to run at
    // once. The queue is cleared too, or a deleted egg would go on blocking merges and be asked to
    // hatch.
    deletedElem_ = element;
    TryCancelHatchQueue(element);
    eng::Ref<MergeManager> me(&board_);
    element->DeleteElement(finger, target, [me] {
        if (MergeManager* board = me.Get()) board->OnDeleteMergableFinish();
    });
    board_.SetState(State::IDLE);
    return true;
}

void MergeBoardDrag::OnDeleteMergableFinish() { deletedElem_.Reset(); }

// Turns the eyes of the creatures on the board and of the current-creature display to the finger.
// The dragged element and the queued egg are left out.
void MergeBoardDrag::UpdateEyeFollow(const eng::Finger& finger) {
    const eng::Vector2& p = finger.ScreenPosition();
    const eng::Vector3 look = board_.ArenaPosition(p.x, p.y, -MergeManager::eyeFollowPosDelta);
    for (MergeSlot* slot : board_.Slots()) {
        if (slot->GetState() != MergeSlot::State::Occupied) continue;
        MergableElement* tenant = slot->tenant();
        if (!tenant || tenant == draggedElement_.Get() || tenant == elementHatchInQueue_.Get()) continue;
        if (CreatureEyeFollow* eyes = tenant->eyeFollowRef()) {
            eyes->SetFollowPos(look);
            eyes->SetIsFollow(true);
        }
    }
    // The display may be reset and hidden (before the flight tutorial): then it has no eyes.
    CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI();
    CreatureEyeFollow* eyes = display ? display->CurrentEyeFollow() : nullptr;
    eng::Camera* uiCam = board_.UiMergeCam();
    if (!eyes || !uiCam) return;
    // Uses the eyes' own depth in the UI camera, less an offset, so that the finger's screen
    // position becomes a world point near the display.
    const float depth = uiCam->WorldToScreenPoint(eyes->GetTransform()->Position()).z - MergeManager::currentCreaturePosDelta;
    eyes->SetFollowPos(uiCam->ScreenToWorldPoint(eng::Vector3(p.x, p.y, depth)));
    eyes->SetIsFollow(true);
}

// Undoes UpdateEyeFollow for the same set of elements, again passing over the dragged one and the
// queued egg.
void MergeBoardDrag::StopEyeFollow() {
    for (MergeSlot* slot : board_.Slots()) {
        if (slot->GetState() != MergeSlot::State::Occupied) continue;
        MergableElement* tenant = slot->tenant();
        if (!tenant) {
            AppManager::CrashlyticsLog(fmt::format(
                "tennant is null exception. slotName={0}, slotState={1} dragged={2}, abouttohatch={3}", slot->slotID(),
                SlotStateName(slot->GetState()), NameOf(draggedElement_.Get()), NameOf(elementHatchInQueue_.Get())));
            continue;
        }
        if (tenant == draggedElement_.Get() || tenant == elementHatchInQueue_.Get()) continue;
        if (CreatureEyeFollow* eyes = tenant->eyeFollowRef()) eyes->SetIsFollow(false);
    }
    CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI();
    // A hidden display is left alone; its eyes are not touched until it is active again.
    if (!display || !display->Owner()->ActiveInHierarchy()) return;
    if (CreatureEyeFollow* eyes = display->CurrentEyeFollow()) eyes->SetIsFollow(false);
}


// Hatches an idle egg at once or queues one that is being moved or merged. An egg in neither
// condition is ignored. A missing slot is logged but does not stop an egg from being queued.
void MergeBoardDrag::HatchSlot(MergableElement* egg) {
    MergableElement* dragged = draggedElement_.Get();
    if (!egg) {
        eng::Log::Infof("Element null. State = {}. draggedElem={}. abouttohatch={}", MergeManager::StateName(board_.GetState()),
                        NameOf(dragged), NameOf(elementHatchInQueue_.Get()));
        return;
    }
    MergeSlot* slot = egg->Slot();
    if (!slot)
        eng::Log::Infof("Element slot null. State = {}. Element = {}. draggedElem={}. abouttohatch={}",
                        MergeManager::StateName(board_.GetState()), NameOf(egg), NameOf(dragged), NameOf(elementHatchInQueue_.Get()));
    if (egg->IsDragged() || egg->IsMerged() || egg == dragged) {
        // There is room for one egg, so a later one replaces the egg that waited before.
        elementHatchInQueue_ = egg;
    } else if (egg->IsIdle() && slot) {
        slot->TryHatchEgg();
    }
}

// Clears the queue only if this very element is waiting; another egg keeps its place.
bool MergeBoardDrag::TryCancelHatchQueue(MergableElement* element) {
    if (!element || elementHatchInQueue_.Get() != element) return false;
    elementHatchInQueue_.Reset();
    return true;
}

// Waits for the move to end, then tries on each call. The egg stays queued while it has no slot or
// TryHatchEgg refuses.
void MergeBoardDrag::UpdateHatchQueue() {
    MergableElement* egg = elementHatchInQueue_.Get();
    if (!egg || draggedElement_.Get()) return;
    if (MergeSlot* slot = egg->Slot(); slot && slot->TryHatchEgg()) elementHatchInQueue_.Reset();
}
