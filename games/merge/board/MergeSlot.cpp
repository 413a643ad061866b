/*
 * Runs one slot of the merge board: what it holds, whether it is locked, its level badge and its
 * saved record. Content moves from IDLE to Occupied either directly through AttachElement or by
 * way of Appear or Hatch, where an animation event finishes the move. The lock state is separate
 * and goes from Locked through LockedRV to Unlocked, the last step after an advert. PrepareInfo
 * turns the current fields into the record and Load rebuilds the slot from it, so fields must be
 * set before SaveSlot is called.
 */
#include "games/merge/board/MergeSlot.h"

#include <algorithm>

#include <fmt/format.h>

#include "games/merge/elements/EarnCoinsConroller.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/board/MergeManager.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/HideElementsController.h"
#include "shell/ui/InAppMessage.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

/// Receives the animation events of a slot's "SlotAnims" and "MergeAnim" objects.
class SlotAnimationEvents : public eng::GameBehaviour {};

// Accepts null and elements without the controller, so callers can pass whatever they have.
void HideMarkedParts(MergableElement* element) {
    if (!element) return;
    if (auto* hider = element->Owner()->GetComponent<HideElementsController>()) hider->HideHiddenElements();
}

}  // namespace

// The accessors hand out what the stored references resolve to at that moment, so callers must
// expect null.
MergableElement* MergeSlot::tenant() const { return tenant_.Get(); }
eng::Transform* MergeSlot::StillTenant() const { return stillTenant_.Get(); }
eng::Transform* MergeSlot::CreaturePos() const { return creaturePos_.Get(); }
eng::Transform* MergeSlot::CreatureAnimPos() const { return creatureAnimPos_.Get(); }
eng::Transform* MergeSlot::IncubatorAnimPos() const { return incubatorAnimPos_.Get(); }
eng::SceneObject* MergeSlot::StageGlow() const { return stageGlow_.Get(); }
eng::SceneObject* MergeSlot::LockedMark() const { return lockedMark_.Get(); }
eng::Animator* MergeSlot::slotAssetsAnims() const { return slotAssetsAnims_.Get(); }
eng::Animator* MergeSlot::MergeAnim() const { return mergeAnim_.Get(); }
eng::Animator* MergeSlot::slotUIAnims() const { return slotUIAnims_.Get(); }
eng::Label* MergeSlot::levelText() const { return levelText_.Get(); }
eng::SpriteRenderer* MergeSlot::levelBackground() const { return levelBackground_.Get(); }
eng::SpriteRenderer* MergeSlot::levelBorder() const { return levelBorder_.Get(); }
MergableElement* MergeSlot::hatchedElement() const { return hatchedElement_.Get(); }
MergableElement* MergeSlot::appearElement() const { return appearElement_.Get(); }
MergableElement* MergeSlot::mergeAnimResult() const { return mergeAnimResult_.Get(); }

eng::Vector3 MergeSlot::position() const {
    // Falls back to the slot's own transform while no CreaturePos has been found.
    eng::Transform* anchor = creaturePos_.Get();
    return (anchor ? anchor : GetTransform())->Position();
}

// ---- wiring ----

void MergeSlot::OnCreate() { Init(); }

// Sets the starting states once; ready_ turns repeated calls away. ResetInit, in contrast, finds
// the parts again without touching the content or the lock.
void MergeSlot::Init() {
    if (ready_) return;
    state_ = State::IDLE;
    lockedState_ = LockedState::Locked;
    ResetInit();
}

// Parts are found by object name, so the names in the slot template and the strings here must
// change together.
void MergeSlot::ResetInit() {
    eng::SceneObject* self = Owner();
    slotRoot_ = GameUtils::DeepChild(GetTransform(), "SlotStructureRoot");
    creaturePos_ = GameUtils::DeepChild(GetTransform(), "CreaturePos");
    stageGlow_ = GameUtils::DeepChild(self, "StageGlow");
    lockedMark_ = GameUtils::DeepChild(self, "LockedMark");
    slotAssetsAnims_ = GameUtils::DeepChild<eng::Animator>(self, "SlotAnims");
    // Cleared first, so that a structure without SlotAnims does not leave anchors from the
    // previous one behind.
    creatureAnimPos_.Reset();
    incubatorAnimPos_.Reset();
    if (eng::Animator* anims = slotAssetsAnims_.Get()) {
        creatureAnimPos_ = GameUtils::DeepChild(anims->GetTransform(), "Creature");
        incubatorAnimPos_ = GameUtils::DeepChild(anims->GetTransform(), "Incubator");
    }
    mergeAnim_ = GameUtils::DeepChild<eng::Animator>(self, "MergeAnim");
    slotUIAnims_ = self->GetComponent<eng::Animator>();
    if (eng::Animator* ui = slotUIAnims_.Get()) ui->SetKeepAnimatorStateOnDisable(true);
    coinsText_ = GameUtils::DeepChild<eng::Label>(self, "CoinsText");
    gemsText_ = GameUtils::DeepChild<eng::Label>(self, "GemText");
    levelText_ = GameUtils::DeepChild<eng::Label>(self, "LevelNumber");
    levelBackground_ = GameUtils::DeepChild<eng::SpriteRenderer>(self, "LevelBadgeInner");
    levelBorder_ = GameUtils::DeepChild<eng::SpriteRenderer>(self, "LevelBadgeOuter");
    // The glow object has just been looked up and may be active in the template, so it is switched
    // off here.
    SetHighlight(false);

    eng::Ref<MergeSlot> me(this);
    for (eng::Animator* anim : {slotAssetsAnims_.Get(), mergeAnim_.Get()}) {
        if (!anim) continue;
        auto* events = anim->Owner()->GetComponent<SlotAnimationEvents>();
        // ResetInit can run again over the same objects, so an existing receiver is reused instead
        // of adding a second one.
        if (!events) events = anim->Owner()->AddComponent<SlotAnimationEvents>();
        events->RegisterAnimationEvent("OnAfterHatchFinish", [me](const eng::AnimationEvent&) {
            if (MergeSlot* slot = me.Get()) slot->OnAfterHatchFinish();
        });
        events->RegisterAnimationEvent("OnAfterAppearElement", [me](const eng::AnimationEvent&) {
            if (MergeSlot* slot = me.Get()) slot->OnAfterAppearElement();
        });
        events->RegisterAnimationEvent("OnFinishMerge", [me](const eng::AnimationEvent&) {
            if (MergeSlot* slot = me.Get()) slot->OnFinishMerge();
        });
    }
    ready_ = true;
}

void MergeSlot::LoadStructure(const eng::Template& structure) {
    eng::Transform* root = slotRoot_.Get();
    if (!root) return;
    // Runs from the last child to the first, so removing one does not shift the indexes still to
    // be visited.
    for (int i = root->ChildCount() - 1; i >= 0; --i) {
        eng::SceneObject* child = root->GetChild(i)->Owner();
        if (child->Name().find("SlotStructure") != std::string::npos) eng::Destroy(child);
    }
    if (eng::SceneObject* copy = eng::Instantiate(structure, root)) SetLocalParent(copy->GetTransform(), root, true);
    // Stays false until ResetInit has run on the next frame; up to then the stored references may
    // still point into the old structure.
    ready_ = false;
    eng::Ref<MergeSlot> me(this);
    // The lookup by name waits a frame, so it does not run in the same frame as the Destroy calls
    // above, when old and new parts share their names.
    GameUtils::DelayedFrameActionInvoke(this, [me] {
        if (MergeSlot* slot = me.Get()) slot->ResetInit();
    }, 1);
}

// ---- lock ----

void MergeSlot::SetLocked(LockedState state) {
    lockedState_ = state;
    if (eng::Animator* ui = slotUIAnims_.Get()) {
        // A trigger still waiting from an earlier state would otherwise compete with the new one.
        // The trigger names are the texts of LockedState, so the animator must use the same words.
        ui->ResetAllTriggers();
        ui->SetTrigger(ToString(state));
    }
}

// True means that the request was taken up, not that the slot is unlocked: Unlock comes later from
// the advert's callback. Without an ad manager the failure message is shown and the result is
// still true.
bool MergeSlot::TryUnlock() {
    if (lockedState_ != LockedState::LockedRV) return false;
    eng::Ref<MergeSlot> me(this);
    auto fail = [me] {
        if (MergeSlot* slot = me.Get()) slot->AdFail();
    };
    auto* ads = Quorvin::SDK::AdManager::Instance();
    if (!ads) {
        fail();
        return true;
    }
    ads->TryShowAd(
        Quorvin::SDK::Ads::Enums::AdFlow::UnlockSlot,
        [me] {
            if (MergeSlot* slot = me.Get()) slot->Unlock();
        },
        fail, [] {}, fail, true);
    return true;
}

void MergeSlot::AdFail() { InAppMessage::Show(kAdFailMessage); }

// The order matters. The lock state is set before the save, which reads it, and before
// TryOpenSlot, which refuses to offer another slot while one is still LockedRV.
void MergeSlot::Unlock() {
    SetLocked(LockedState::Unlocked);
    UserData::SetSlotsUnlocked(UserData::SlotsUnlocked() + 1);
    SaveSlot();
    if (MergeManager* board = MergeManager::Instance()) board->TryOpenSlot();
}

void MergeSlot::MakeAvailableToBuy() {
    SetLocked(LockedState::LockedRV);
    SaveSlot();
}

// ---- badge ----

void MergeSlot::SetLevelBadgeValue(int level) {
    // The badge counts from 1 to 10 within each block of ten levels: level 0 shows 1, level 9
    // shows 10 and level 10 shows 1 again. The colours below take the full level.
    if (eng::Label* text = levelText_.Get()) text->SetText(std::to_string(level % 10 + 1));
    MergeData* data = MergeData::Instance();
    if (!data) return;
    if (eng::SpriteRenderer* border = levelBorder_.Get()) border->SetColor(data->GetOuterColorByLevel(level));
    if (eng::SpriteRenderer* inner = levelBackground_.Get()) inner->SetColor(data->GetInnerColorByLevel(level));
}

void MergeSlot::ShowBadge(bool visible) {
    if (eng::Animator* ui = slotUIAnims_.Get()) ui->SetBool("LevelBadgeShow", visible);
}

void MergeSlot::SetHighlight(bool isOn) {
    if (eng::SceneObject* glow = stageGlow_.Get()) glow->SetActive(isOn);
}

void MergeSlot::SetLocalParent(eng::Transform* t, eng::Transform* parent, bool reset) {
    if (!t) return;
    eng::Log::Info(fmt::format("About to set under parent: {0} with status {1}", parent ? parent->Owner()->Name() : "",
                               parent && parent->Owner()->ActiveInHierarchy() ? "True" : "False"));
    t->SetParent(parent, true);
    // With reset the object lands exactly on the parent's origin, unrotated and at scale 1,
    // whatever its transform was before.
    if (reset) {
        t->SetLocalPosition(eng::Vector3(0, 0, 0));
        t->SetLocalRotation(eng::Quaternion::Identity());
        t->SetLocalScale(eng::Vector3(1, 1, 1));
    }
}

// ---- saved form ----

void MergeSlot::Load(const MergeSlotInfo& info) {
    // Loading is limited to an idle slot, so it cannot replace an element already held. The lock
    // state and id are applied before the element is examined, so a damaged element still leaves a
    // usable empty slot.
    if (state_ != State::IDLE) return;
    SetLocked(info.locked);
    slotID_ = info.slotId;
    eng::Log::Info("Load slot: " + slotID_);
    GameElementType kind;
    // A name that is not a known kind means an empty slot, and ends the load without an error.
    if (!TryParseGameElementType(info.elementTypeName, kind)) return;
    auto damaged = [this](const std::string& why) {
        eng::Log::Error("Slot " + slotID_ + ": damaged record loads as empty: " + why);
    };
    MergeData* data = MergeData::Instance();
    if (!data) return damaged("no merge content");
    eng::DateTime created;
    // Converting the stored time can throw; catching it here limits the damage to this slot and
    // lets the others load.
    try {
        created = static_cast<eng::DateTime>(info.creationTime);
    } catch (const std::exception& e) {
        return damaged(e.what());
    }
    const eng::DateTime now = eng::DateTime::UtcNow();
    if (created > now) created = now;  // a clock set back counts as none elapsed
    const double elapsed = (now - created).TotalSeconds();
    const int level = info.elementLevel;
    MergableElement* element = nullptr;
    switch (kind) {
        case GameElementType::Creature: element = MergeElementFactory::MakeMergableCreature(level); break;
        case GameElementType::Vehicle: element = MergeElementFactory::MakeMergableVehicle(level); break;
        case GameElementType::Wings: element = MergeElementFactory::MakeMergableWings(level); break;
        case GameElementType::Egg: {
            auto egg = data->GetEgg(level);
            if (!egg) return damaged("no egg of level " + std::to_string(level));
            const float timer = data->CalcEggTimer(*egg);
            // The count runs from the record's creation date, set below.
            element = elapsed < timer ? MergeElementFactory::CreateMergeEgg(level, timer)
                                      : MergeElementFactory::MakeMergableCreature(level);
            break;
        }
        case GameElementType::MoneyBox: {
            auto box = data->GetMoneyBox(level);
            if (!box) return damaged("no money box of level " + std::to_string(level));
            const float timer = data->CalcMoneyBoxTimer(*box);
            const float left = timer - static_cast<float>(elapsed);
            // A box still counting gets its full timer, because the elapsed part is covered by the
            // creation date set below. With a timer of 300, 100 elapsed passes 300, while 350
            // elapsed passes -50.
            element = MergeElementFactory::MakeMergableMoneyBox(box, left > 0 ? timer : left);
            break;
        }
    }
    if (!element) return damaged("no element of kind " + info.elementTypeName + " and level " + std::to_string(level));
    // Attached without saving, because the new element does not carry the recorded creation date
    // until the next line, and a save here would overwrite that date.
    AttachElement(element, false, true);
    element->SetCreationDate(created);
    if (kind != GameElementType::Egg && kind != GameElementType::MoneyBox)
        if (EarnCoinsConroller* earn = element->earnCoinsConroller()) earn->RecalcInitTime();
    HideMarkedParts(element);
}

void MergeSlot::LoadDefaults(int n) {
    slotID_ = std::to_string(n);
    const std::vector<int> list = UserData::LockedSlots();
    auto at = std::find(list.begin(), list.end(), n);
    // The first two entries of the list start unlocked, as do slots that are not listed. With the
    // list 7, 3, 5, 8, slots 7 and 3 are open and slots 5 and 8 are locked.
    const bool locked = at != list.end() && at - list.begin() >= 2;
    SetLocked(locked ? LockedState::Locked : LockedState::Unlocked);
}

// Builds the record from the current fields without changing them. A still object is not part of
// it, because just the arriving element and the tenant are looked at.
MergeSlotInfo MergeSlot::PrepareInfo() const {
    MergeSlotInfo info;
    info.slotId = slotID_;
    info.locked = lockedState_;
    // An element on its way in counts as held: its price is stored in the same save.
    MergableElement* t = state_ == State::Appear && appearElement_ ? appearElement_.Get() : tenant_.Get();
    if (t && t->Element()) {
        info.elementTypeName = ToString(t->Element()->TypeName());
        info.elementId = t->Element()->id;
        info.elementLevel = t->Element()->level;
        // Load measures the elapsed time from this date, which is how egg and box timers carry on
        // between sessions.
        info.creationTime = JsonDateTime(t->CreationDate());
    } else {
        // Level -1 together with the unset type name stands for an empty slot.
        info.elementLevel = -1;
    }
    return info;
}

// The record is keyed by slotID_, so Load or LoadDefaults must have set the id first.
void MergeSlot::SaveSlot() { UserData::SetSlot(slotID_, PrepareInfo()); }

// ---- content ----

void MergeSlot::Reset() {
    if (MergableElement* t = tenant_.Get()) {
        // The element lets go of the slot before it is destroyed, so it does not point back here
        // during its removal.
        t->SetSlot(nullptr);
        MergeElementFactory::DestroyMergableElement(t->pge(), false);
    }
    tenant_.Reset();
    mergeAnimResult_.Reset();
    // Dropped along with the content, so a callback from an interrupted merge cannot run against
    // whatever the slot holds next.
    afterMergeCallback = nullptr;
    state_ = State::IDLE;
    ShowBadge(false);
}

// The common last step of loading, appearing and hatching. It overwrites tenant_ without releasing
// an earlier element, so the caller must have cleared the slot, as OnAfterHatchFinish does with
// the egg.
void MergeSlot::AttachElement(MergableElement* element, bool isSave, bool resetTransformUnderParent) {
    if (!element) return;
    tenant_ = element;
    element->SetSlot(this);
    SetLocalParent(element->GetTransform(), creaturePos_.Get(), resetTransformUnderParent);
    // Set before the save: while the state is still Appear, PrepareInfo would read appearElement_
    // instead of the new tenant.
    state_ = State::Occupied;
    if (element->Element()) SetLevelBadgeValue(element->Element()->level);
    ShowBadge(true);
    if (isSave) SaveSlot();
}

// Releases the element without destroying it, so the caller takes it over and can place it
// elsewhere. On an idle slot the call is just logged.
void MergeSlot::RemoveCurrentElement(bool isSave) {
    if (state_ == State::IDLE) {
        MergableElement* t = tenant_.Get();
        AppManager::CrashlyticsLog(fmt::format(
            "Trying to remove element from Idle slot. slotName={0}, slotState={1}, Tennant={2}", slotID_,
            "IDLE", t ? t->Owner()->Name() : ""));
        return;
    }
    if (MergableElement* t = tenant_.Get()) t->SetSlot(nullptr);
    tenant_.Reset();
    state_ = State::IDLE;
    ShowBadge(false);
    if (isSave) SaveSlot();
}

// Holds a bare transform that has no element data, so the badge and tenant_ stay as they are.
// False means that the slot was not idle or nothing was given.
bool MergeSlot::AttachStillElement(eng::Transform* still, bool isSave, bool resetTransformUnderParent) {
    if (state_ != State::IDLE || !still) return false;
    stillTenant_ = still;
    SetLocalParent(still, creaturePos_.Get(), resetTransformUnderParent);
    state_ = State::Occupied_Still;
    if (isSave) SaveSlot();
    return true;
}

// Just forgets the object: it is neither destroyed nor moved, and that remains the caller's job.
bool MergeSlot::RemoveStillElement() {
    if (state_ != State::Occupied_Still) return false;
    stillTenant_.Reset();
    state_ = State::IDLE;
    return true;
}

// Begins an arrival that OnAfterAppearElement completes when the animation event comes. Until then
// the slot counts as taken, since the other ways in that require IDLE refuse it.
void MergeSlot::AppearElement(MergableElement* element) {
    if (state_ != State::IDLE || !element) return;
    state_ = State::Appear;
    SetLocalParent(element->GetTransform(), creatureAnimPos_.Get(), true);
    appearElement_ = element;
    HideMarkedParts(element);
    // Comes after the state and appearElement_ are set, because PrepareInfo needs both to record
    // an element that is not the tenant yet.
    SaveSlot();
    if (eng::Animator* anims = slotAssetsAnims_.Get()) anims->SetTrigger("Appear");
}

// The kind of the element is not tested, so the caller must know that the slot holds an egg. The
// creature takes over the egg's level.
bool MergeSlot::TryHatchEgg() {
    if (state_ != State::Occupied) return false;
    MergableElement* egg = tenant_.Get();
    if (!egg || !egg->Element()) return false;
    MergableElement* creature = MergeElementFactory::MakeMergableCreature(egg->Element()->level);
    // The creature is made before anything changes, so a failure leaves the egg in place and the
    // slot Occupied.
    if (!creature) return false;
    state_ = State::Hatch;
    SetLocalParent(egg->GetTransform(), incubatorAnimPos_.Get(), true);
    // The egg stays the tenant until the animation ends, so a save made during hatching still
    // records the egg.
    hatchedElement_ = creature;
    HideMarkedParts(creature);
    SetLocalParent(creature->GetTransform(), creatureAnimPos_.Get(), true);
    if (eng::Animator* anims = slotAssetsAnims_.Get()) anims->SetTrigger("Hatch");
    return true;
}

void MergeSlot::OnAfterHatchFinish() {
    if (state_ != State::Hatch) return;
    if (MergableElement* egg = tenant_.Get()) {
        // The egg is detached and tenant_ cleared before the creature is attached, because
        // AttachElement does not release an earlier tenant.
        egg->SetSlot(nullptr);
        tenant_.Reset();
        MergeElementFactory::DestroyMergableElement(egg->pge(), false);
    }
    if (MergableElement* creature = hatchedElement_.Get()) AttachElement(creature, true, true);
    hatchedElement_.Reset();
    // AttachElement has already set Occupied when there was a creature; this line also returns the
    // slot to IDLE when the creature is gone.
    state_ = tenant_ ? State::Occupied : State::IDLE;
}

void MergeSlot::OnAfterAppearElement() {
    MergableElement* element = appearElement_.Get();
    // An event that arrives in another state, or after the element is gone, is ignored. On success
    // the slot is saved again, this time with the element as its tenant.
    if (state_ != State::Appear || !element) return;
    AttachElement(element, true, true);
    appearElement_.Reset();
}

// Hides the slot structure during fever, passes the mode on to the tenant's coin earning and
// animates the creature anchor. Objects lacking one of these parts skip that step.
void MergeSlot::SetFeverMode(bool on) {
    if (eng::Transform* root = slotRoot_.Get()) root->Owner()->SetActive(!on);
    if (MergableElement* element = tenant_.Get())
        if (EarnCoinsConroller* earn = element->earnCoinsConroller()) earn->SetFeverMode(on);
    eng::Transform* pos = creaturePos_.Get();
    eng::Animator* anim = pos ? pos->Owner()->GetComponent<eng::Animator>() : nullptr;
    if (!anim) return;
    anim->SetBool("Fever", on);
    if (on) {
        // A random speed and a random starting point keep neighbouring slots from moving in step.
        anim->SetSpeed(eng::Random::Range(0.7f, 1.3f));
        anim->Play("SlotCreaturePosFever", 0, eng::Random::Range(0.0f, 1.0f));
    } else {
        // Undoes the random speed, which would otherwise carry over into the normal animation.
        anim->SetSpeed(1);
    }
}
