#pragma once
// The road of one move on the board, a part of MergeManager: press, drag, and the drop that
// merges, moves, returns or throws the element away; the creatures' eyes follow the finger; an
// egg that wants to hatch while a move is in progress waits in the hatch queue. One finger
// drives one move: drag and up events of any other finger are ignored. Main thread.
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

namespace eng {
class Finger;
}  // namespace eng
class MergableElement;
class MergeManager;
class MergeSlot;

class MergeBoardDrag {
public:
    explicit MergeBoardDrag(MergeManager& board) : board_(board) {}

    /// The pressed or dragged element, or null between moves.
    MergableElement* draggedElement() const { return draggedElement_.Get(); }
    /// The element playing its delete motion, or null.
    MergableElement* deletedElem() const { return deletedElem_.Get(); }
    /// The egg waiting to hatch, or null.
    MergableElement* elementHatchInQueue() const { return elementHatchInQueue_.Get(); }
    /// Index of the finger that pressed; -1 when none.
    int fingerID() const { return fingerID_; }

    /// A press on an occupied slot: the finger and the element it holds.
    void Press(int fingerIndex, MergableElement* element);
    /// The board hides: no dragged element, no queued egg.
    void Forget();

    void UpdateDrag(const eng::Finger& finger);
    void StopDrag(const eng::Finger& finger);
    bool TryMakeMergeOrMove(const eng::Finger& finger);
    bool IsSlotPossibleForMerge(MergeSlot* slot) const;
    float ViewportDist(const eng::Vector3& a, const eng::Vector3& b) const;
    MergeSlot* FindClosestEmptySlot(const eng::Vector3& position) const;
    void MarkCreatureForDelete();
    void UnmarkCreatureForDelete();
    bool IsElementLastInSlots(MergableElement* element) const;
    void OnDeleteMergableFinish();
    void UpdateEyeFollow(const eng::Finger& finger);
    void StopEyeFollow();
    static MergableElement* GetMergeResult(MergableElement* tenant, MergableElement* dragged);

    void HatchSlot(MergableElement* egg);
    bool TryCancelHatchQueue(MergableElement* element);
    void UpdateHatchQueue();

private:
    /// The viewport distance of the dragged element (drag camera) to the delete button (UI camera).
    float DeleteButtonDistance() const;
    /// The release over the delete button; false when refused.
    bool DeleteDragged(const eng::Finger& finger);
    /// Ends a move: no dragged element, no finger.
    void ClearDrag();

    MergeManager& board_;
    eng::Ref<MergableElement> draggedElement_;
    eng::Ref<MergableElement> deletedElem_;
    eng::Ref<MergableElement> elementHatchInQueue_;
    int fingerID_ = -1;
};
