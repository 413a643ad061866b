// MergeManager: the services board elements call, and the hatch queue.
#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"

namespace {

// Accepts null and gives an empty name, so the log calls below need no checks of their own.
std::string NameOf(const MergableElement* element) { return element ? element->Owner()->Name() : std::string(); }

}  // namespace

// x and y are screen coordinates, and zDiff shifts the depth from the arena: an arena 10 units
// deep with zDiff -2 gives a point at depth 8. Without a camera or arena the inputs come back
// unconverted.
eng::Vector3 MergeManager::ArenaPosition(float x, float y, float zDiff) const {
    eng::Camera* cam = mainCam_.Get();
    eng::SceneObject* arena = arena_.Get();
    if (!cam || !arena) return eng::Vector3(x, y, zDiff);
    float depth = cam->WorldToScreenPoint(arena->GetTransform()->Position()).z + zDiff;
    return cam->ScreenToWorldPoint(eng::Vector3(x, y, depth));
}

MergableElement* MergeManager::elementHatchInQueue() const { return elementHatchInQueue_.Get(); }

void MergeManager::HatchSlot(MergableElement* egg) {
    MergableElement* dragged = draggedElement_.Get();
    if (!egg) {
        eng::Log::Infof("Element null. State = {}. draggedElem={}. abouttohatch={}", MergeManager::StateName(GetState()),
                        NameOf(dragged), NameOf(elementHatchInQueue_.Get()));
        return;
    }
    MergeSlot* slot = egg->Slot();
    if (!slot)
        eng::Log::Infof("Element slot null. State = {}. Element = {}. draggedElem={}. abouttohatch={}",
                        MergeManager::StateName(GetState()), NameOf(egg), NameOf(dragged), NameOf(elementHatchInQueue_.Get()));
    // An egg being dragged or merged cannot hatch now, so it waits for UpdateHatchQueue. The queue
    // holds one egg; a later one replaces it.
    if (egg->IsDragged() || egg->IsMerged() || egg == dragged) {
        elementHatchInQueue_ = egg;
    } else if (egg->IsIdle() && slot) {
        slot->TryHatchEgg();
    }
}

// Clears the queue only if this very element is waiting, and the result tells the caller whether
// it was.
bool MergeManager::TryCancelHatchQueue(MergableElement* element) {
    if (!element || elementHatchInQueue_.Get() != element) return false;
    elementHatchInQueue_.Reset();
    return true;
}

void MergeManager::UpdateHatchQueue() {
    MergableElement* egg = elementHatchInQueue_.Get();
    // A drag of any element holds the queue back, not just a drag of the egg.
    if (!egg || draggedElement_.Get()) return;
    // The egg stays queued until TryHatchEgg succeeds, so a failed attempt is repeated on the next
    // call.
    if (MergeSlot* slot = egg->Slot(); slot && slot->TryHatchEgg()) elementHatchInQueue_.Reset();
}
