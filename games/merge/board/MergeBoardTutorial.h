#pragma once
// The onboarding tutorial, a part of MergeManager: one step each IDLE frame until onboarding is
// done - guided buys (vehicle, wings, creature), the play button, two more wings, their merge.
// Main thread.
#include <vector>

#include "platform/engine/scene/Ref.h"

class MergeManager;
class MergeSlot;

class MergeBoardTutorial {
public:
    explicit MergeBoardTutorial(MergeManager& board) : board_(board) {}

    /// One tutorial step: the scene buttons, then the finger for the current tutorial state, or
    /// the move to the next state.
    void Step();

private:
    MergeManager& board_;
    /// The slots of the tutorial's merge path.
    std::vector<eng::Ref<MergeSlot>> tutorialSlots_;
};
