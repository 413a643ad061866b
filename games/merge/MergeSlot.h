#pragma once
// One stage of the board: at most one element (its tenant), a lock state and its saved record
// "Slot." + id. The board has 14 of them under "MergeArena" with ids "0" to "13"; the
// assembled-creature display holds one more with id "-1".
#include <string>

#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Ref.h"
#include "progress/LockedState.h"
#include "progress/MergeSlotInfo.h"

namespace eng {
class Transform;
}
class MergableElement;

class MergeSlot : public eng::GameBehaviour {
public:
    enum class State { IDLE = 0, Occupied = 1, Occupied_Still = 2, Hatch = 3, Appear = 4, Merge = 5 };

    State GetState() const { return state_; }
    LockedState lockedState() const { return lockedState_; }
    const std::string& slotID() const { return slotID_; }
    void SetSlotID(const std::string& id) { slotID_ = id; }
    MergableElement* tenant() const;
    eng::Transform* CreaturePos() const;

    /// The element becomes the tenant under "CreaturePos" (transform reset when asked); state
    /// Occupied; saved when asked. The previous state is not looked at.
    void AttachElement(MergableElement* element, bool isSave, bool resetTransformUnderParent);
    /// Outside IDLE: the tenant forgets the slot and leaves, state IDLE, saved when asked; in
    /// IDLE only a breadcrumb is written.
    void RemoveCurrentElement(bool isSave);
    /// Only on an Occupied slot: starts hatching its egg; false otherwise.
    bool TryHatchEgg();
    /// Writes PrepareInfo under "Slot." + id.
    void SaveSlot();
    /// The record of the slot: id and lock, and the tenant's kind, id, level and creation date
    /// ("", "", -1 and 0 without a tenant).
    MergeSlotInfo PrepareInfo() const;
    /// Reparents keeping the world pose; with reset, local position and rotation zero, scale one.
    static void SetLocalParent(eng::Transform* t, eng::Transform* parent, bool reset);

    void OnCreate() override;

private:
    void ResetInit();

    State state_ = State::IDLE;
    LockedState lockedState_ = LockedState::Locked;
    std::string slotID_;
    eng::Ref<MergableElement> tenant_;
    eng::Ref<eng::Transform> creaturePos_;
    bool ready_ = false;
};
