#pragma once
// The money boxes of a pet-jump round, a part of PetjumpGame: board elements borrowed from the
// board's element pool at the player's creature level, kept under "MoneyBoxesRoot" (made on the
// first box) and handed back when the round is cleared. Main thread.
#include <vector>

#include "platform/engine/scene/Ref.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng
class PetjumpBarBox;

class PetjumpMoneyBoxes {
public:
    /// A box borrowed for a bar (counted in the round), under the root made below the parent on
    /// first use; null when the pool gives none.
    PetjumpBarBox* Spawn(eng::Transform* parent);
    /// Every box of the round removed and handed back to the pool.
    void ReturnAll();
    /// A round reset: no box counted, the player's waiting boxes back to the visit's count.
    void ResetRound();

    const std::vector<eng::Ref<PetjumpBarBox>>& Boxes() const { return barBoxes_; }
    /// Boxes placed in this round.
    int InRound() const { return boxesInRound_; }
    /// The waiting boxes the player brought to the game, restored on every round reset.
    void SetVisitBoxes(int boxes) { visitBoxes_ = boxes; }
    int VisitBoxes() const { return visitBoxes_; }

private:
    std::vector<eng::Ref<PetjumpBarBox>> barBoxes_;
    int boxesInRound_ = 0;
    int visitBoxes_ = 0;
    eng::Ref<eng::SceneObject> moneyBoxesRoot_;
};
