// MergeSlot: the merge of a dragged element into the tenant and the end of its animation.
#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "progress/content/GameElementInfo.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "shell/ui/HideElementsController.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

HideElementsController* Hider(MergableElement* element) {
    return element ? element->Owner()->GetComponent<HideElementsController>() : nullptr;
}

}  // namespace

// GetMergeResult is handed the tenant first and the dragged element second, while both are still
// in place. It may answer null, which MergeWithResult treats as no merge.
void MergeSlot::MergeWithElement(MergableElement* element, std::function<void()> action, int /*finger*/) {
    MergeWithResult(element, MergeManager::GetMergeResult(tenant_.Get(), element), std::move(action));
}

// Order matters here: whatever needs the old tenant, such as its position, is read before Remove
// sends it back to the pool, and the slot is marked as merging only after AttachElement has run.
void MergeSlot::MergeWithResult(MergableElement* element, MergableElement* result, std::function<void()> action) {
    MergableElement* current = tenant_.Get();
    // The action still runs when there is no result, so a caller waiting for the end of the merge
    // goes on; slot and elements stay as they were.
    if (!result) {
        if (action) action();
        return;
    }
    afterMergeCallback = std::move(action);
    eng::Animator* anim = mergeAnim_.Get();
    if (anim && current) anim->GetTransform()->SetPosition(current->GetTransform()->Position());
    if (PlayGameElement* view = result->pge()) view->SetBones(false);
    mergeAnimResult_ = result;
    if (auto* hider = Hider(current)) hider->ShowHiddenElements();
    if (auto* hider = Hider(element)) hider->ShowHiddenElements();
    if (current) current->Remove();
    // The same object may come in as both tenant and dragged element; the comparison keeps it from
    // being removed twice.
    if (element && element != current) element->Remove();
    result->StartMerge();
    // Saved now, before the animation, so the record already holds the result if the run ends
    // halfway through.
    AttachElement(result, true, false);
    if (auto* hider = Hider(result)) hider->HideHiddenElements();
    eng::Transform* resultPos = anim ? GameUtils::DeepChild(anim->GetTransform(), "MergeItemResult") : nullptr;
    SetLocalParent(result->GetTransform(), resultPos ? resultPos : creaturePos_.Get(), true);
    // The call runs a frame later, when the slot may be gone, hence the Ref and not a bare
    // pointer.
    eng::Ref<MergeSlot> me(this);
    GameUtils::DelayedFrameActionInvoke(this, [me] {
        MergeSlot* slot = me.Get();
        if (!slot) return;
        if (eng::Animator* merge = slot->MergeAnim())
            merge->SetTrigger("Merge");
        else
            slot->OnFinishMerge();  // no animation to wait for
    }, 1);
    // AttachElement has just set Occupied and shown the badge. Both are overridden here, and
    // OnFinishMerge ignores its event unless the state is Merge.
    state_ = State::Merge;
    ShowBadge(false);
}

void MergeSlot::OnFinishMerge() {
    if (state_ != State::Merge) return;
    MergableElement* result = mergeAnimResult_.Get();
    if (result) {
        SetLocalParent(result->GetTransform(), creaturePos_.Get(), true);
        state_ = State::Occupied;
        result->SetIdle();
    } else {
        state_ = tenant_ ? State::Occupied : State::IDLE;
    }
    // Moved out and cleared before the call, so the callback finds the member empty and cannot run
    // a second time.
    std::function<void()> callback = std::move(afterMergeCallback);
    afterMergeCallback = nullptr;
    if (callback) callback();
    if (result && result->MergeOnFinish) result->MergeOnFinish();
    mergeAnimResult_.Reset();
    // The tenant is read again because the callbacks above may have changed it. The badge wraps at
    // ten: level 12 shows 12 mod 10 + 1 = 3.
    if (MergableElement* t = tenant_.Get(); t && t->Element()) SetLevelBadgeValue(t->Element()->level);
    ShowBadge(true);
}
