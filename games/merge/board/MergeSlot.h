#pragma once
// One stage of the board: at most one element (its tenant) or one still object, a level badge
// for the tenant, the hatch, appear and merge animations, a lock state and its saved record
// "Slot." + id. The board has 14 of them under "MergeArena" with ids "0" to "13"; the
// assembled-creature display holds one more with id "-1". The ends of the animations arrive as
// animation events of the "SlotAnims" and "MergeAnim" objects, which the slot relays to itself.
#include <functional>
#include <string>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/LockedState.h"
#include "progress/player/MergeSlotInfo.h"

namespace eng {
class Animator;
class Label;
class SceneObject;
class SpriteRenderer;
class Template;
class Transform;
}
class MergableElement;

class MergeSlot : public eng::GameBehaviour {
public:
    enum class State { IDLE = 0, Occupied = 1, Occupied_Still = 2, Hatch = 3, Appear = 4, Merge = 5 };
    /// The toast of a failed or unavailable unlock advert.
    static constexpr const char* kAdFailMessage = "Ad Not Available. Check your internet connection.";

    // State and parts.
    State GetState() const { return state_; }
    LockedState lockedState() const { return lockedState_; }
    const std::string& slotID() const { return slotID_; }
    MergableElement* tenant() const;
    eng::Transform* StillTenant() const;
    eng::Transform* CreaturePos() const;
    eng::Transform* CreatureAnimPos() const;
    eng::Transform* IncubatorAnimPos() const;
    eng::SceneObject* StageGlow() const;
    eng::SceneObject* LockedMark() const;
    eng::Animator* slotAssetsAnims() const;
    eng::Animator* MergeAnim() const;
    eng::Animator* slotUIAnims() const;
    eng::Label* levelText() const;
    eng::SpriteRenderer* levelBackground() const;
    eng::SpriteRenderer* levelBorder() const;
    MergableElement* hatchedElement() const;
    MergableElement* appearElement() const;
    MergableElement* mergeAnimResult() const;
    /// Run once when the merge animation ends.
    std::function<void()> afterMergeCallback;

    /// The world position of "CreaturePos".
    eng::Vector3 position() const;
    bool IsFree() const { return state_ == State::IDLE; }
    bool IsStillTenant() const { return state_ == State::Occupied_Still; }
    bool isInMerge() const { return state_ == State::Merge; }
    bool IsReady() const { return ready_; }
    bool IsReadyForDrag() const { return state_ == State::Occupied; }
    bool IsAvailableToBuy() const { return lockedState_ == LockedState::LockedRV; }
    bool IsLocked() const { return lockedState_ == LockedState::Locked; }
    bool IsLockedForMerge() const { return lockedState_ != LockedState::Unlocked; }
    /// Unlocked, and neither IDLE nor Occupied_Still.
    bool IsMergableTennant() const {
        return lockedState_ == LockedState::Unlocked && state_ != State::IDLE && state_ != State::Occupied_Still;
    }

    // Wiring.
    /// While not wired: IDLE and Locked (no trigger), then the wiring.
    void Init();
    /// Finds the parts by name (a missing one stays empty); hides the glow; marks itself wired.
    /// State, lock and tenant are kept.
    void ResetInit();
    /// Replaces the decorative structure under "SlotStructureRoot" and re-wires a frame later.
    void LoadStructure(const eng::Template& structure);

    // Lock.
    /// Sets the lock, resets every trigger of the slot's animator, fires the trigger named after
    /// the lock ("Unlocked", "Locked", "LockedRV").
    void SetLocked(LockedState state);
    /// For a LockedRV slot asks for the unlock advert (completed: Unlock; error or none: AdFail;
    /// skipped: nothing) and answers true at once; false and nothing otherwise.
    bool TryUnlock();
    /// The advert failure toast.
    void AdFail();
    /// Unlocked, one more unlocked slot for the player, saved, then the board offers the next.
    void Unlock();
    /// LockedRV, saved.
    void MakeAvailableToBuy();

    // Badge and glow.
    /// The badge number (level mod 10) + 1 and the level's outer and inner colours.
    void SetLevelBadgeValue(int level);
    void SetHighlight(bool isOn);
    /// Sets the state with no other effect.
    void SetState(State state) { state_ = state; }
    /// Reparents keeping the world pose; with reset, local position and rotation zero, scale one.
    static void SetLocalParent(eng::Transform* t, eng::Transform* parent, bool reset);

    // Saved form.
    /// Only on an IDLE slot: applies the record's lock and id and loads its element (a ripe egg
    /// as its creature, a money box with its time left). A damaged record loads as empty.
    void Load(const MergeSlotInfo& info);
    /// Id n; Locked when n stands at position 2 or later of the locked-slot list, else Unlocked.
    void LoadDefaults(int n);
    /// Writes PrepareInfo under "Slot." + id.
    void SaveSlot();
    /// The record: id and lock, and the tenant's kind, id, level and creation date ("", "", -1
    /// and 0 without a tenant); while an element appears, that element's.
    MergeSlotInfo PrepareInfo() const;

    // Content.
    /// The tenant goes back to the pool (not saved), state IDLE, badge hidden; the merge result
    /// and its callback are dropped; the lock stays.
    void Reset();
    /// The element becomes the tenant under "CreaturePos" (transform reset when asked); state
    /// Occupied; badge shown; saved when asked. The previous state is not looked at.
    void AttachElement(MergableElement* element, bool isSave, bool resetTransformUnderParent);
    /// Outside IDLE: the tenant forgets the slot and leaves, state IDLE, badge hidden, saved when
    /// asked; in IDLE only a breadcrumb.
    void RemoveCurrentElement(bool isSave);
    /// Only on an IDLE slot: a still object under "CreaturePos", state Occupied_Still.
    bool AttachStillElement(eng::Transform* still, bool isSave, bool resetTransformUnderParent);
    /// Only on an Occupied_Still slot: forgets the still object, state IDLE.
    bool RemoveStillElement();
    /// Only on an IDLE slot: the element plays its appear animation under "Creature" of
    /// "SlotAnims"; its record is saved at once (with the price of a buy), and it becomes the
    /// tenant when the animation ends.
    void AppearElement(MergableElement* element);
    /// Only on an Occupied slot: the egg goes under "Incubator", its creature is made under
    /// "Creature", trigger "Hatch"; false otherwise (or when the creature cannot be made).
    bool TryHatchEgg();
    /// Animation event: in Hatch the egg goes back to the pool and the creature is attached.
    void OnAfterHatchFinish();
    /// Animation event: in Appear with an appearing element, it is attached with its badge.
    void OnAfterAppearElement();

    // Fever mode.
    /// On: the structure under "SlotStructureRoot" hides, the tenant's coin earner and the
    /// creature anchor's animator (bool "Fever") follow, and the anchor plays
    /// "SlotCreaturePosFever" from a random point at a random speed in [0.7, 1.3]; off: speed 1.
    void SetFeverMode(bool on);

    // Merge step.
    /// Starts the merge of the dragged element into the tenant: the result of the tenant's merge
    /// handler replaces both; without one the action runs at once and nothing changes.
    void MergeWithElement(MergableElement* element, std::function<void()> action, int finger = -1);
    /// The merge with a result already made: both inputs go back to the pool, the result is the
    /// tenant (saved) under "MergeItemResult" and the merge animation plays; state Merge.
    void MergeWithResult(MergableElement* element, MergableElement* result, std::function<void()> action);
    /// Animation event: in Merge the result goes under "CreaturePos", state Occupied, the
    /// after-merge callback runs once, then the result's own finish action.
    void OnFinishMerge();

    void OnCreate() override;

private:
    void ShowBadge(bool visible);

    State state_ = State::IDLE;
    LockedState lockedState_ = LockedState::Locked;
    std::string slotID_;
    eng::Ref<MergableElement> tenant_;
    eng::Ref<eng::Transform> stillTenant_;
    eng::Ref<eng::Transform> slotRoot_;
    eng::Ref<eng::Transform> creaturePos_;
    eng::Ref<eng::SceneObject> stageGlow_;
    eng::Ref<eng::SceneObject> lockedMark_;
    eng::Ref<eng::Animator> slotAssetsAnims_;
    eng::Ref<eng::Transform> creatureAnimPos_;
    eng::Ref<eng::Transform> incubatorAnimPos_;
    eng::Ref<eng::Animator> mergeAnim_;
    eng::Ref<MergableElement> mergeAnimResult_;
    bool ready_ = false;
    eng::Ref<eng::Animator> slotUIAnims_;
    eng::Ref<eng::Label> coinsText_;
    eng::Ref<eng::Label> gemsText_;
    eng::Ref<eng::Label> levelText_;
    eng::Ref<eng::SpriteRenderer> levelBackground_;
    eng::Ref<eng::SpriteRenderer> levelBorder_;
    eng::Ref<MergableElement> hatchedElement_;
    eng::Ref<MergableElement> appearElement_;
};
