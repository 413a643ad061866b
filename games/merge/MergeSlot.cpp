/*
 * Keeps a slot and its element linked in both directions and turns that pair into a saved record.
 * AttachElement and RemoveCurrentElement change the tenant, the element's back link and the state
 * together, then save when asked. SaveSlot stores whatever PrepareInfo reads from the tenant at
 * that moment, so the link has to be final before saving.
 */
#include "games/merge/MergeSlot.h"

#include <fmt/format.h>

#include "games/merge/MergableElement.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "progress/GameElementInfo.h"
#include "progress/UserData.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"
#include "shell/startup/AppManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

MergableElement* MergeSlot::tenant() const { return tenant_.Get(); }
eng::Transform* MergeSlot::CreaturePos() const { return creaturePos_.Get(); }

void MergeSlot::OnCreate() {
    // On a repeated OnCreate ready_ is already true, so state and lock are kept and only the
    // anchor is looked up again.
    if (!ready_) {
        state_ = State::IDLE;
        lockedState_ = LockedState::Locked;
    }
    ResetInit();
}

void MergeSlot::ResetInit() {
    creaturePos_ = GameUtils::DeepChild(GetTransform(), "CreaturePos");
    ready_ = true;
}

void MergeSlot::SetLocalParent(eng::Transform* t, eng::Transform* parent, bool reset) {
    if (!t) return;
    eng::Log::Info(fmt::format("About to set under parent: {0} with status {1}", parent ? parent->Owner()->Name() : "",
                               reset ? "True" : "False"));
    t->SetParent(parent, true);
    // The reset has to follow SetParent: local values are relative to the new parent, and a
    // reparent that keeps the world pose would recompute them.
    if (reset) {
        t->SetLocalPosition(eng::Vector3(0, 0, 0));
        t->SetLocalRotation(eng::Quaternion::Identity());
        t->SetLocalScale(eng::Vector3(1, 1, 1));
    }
}

void MergeSlot::AttachElement(MergableElement* element, bool isSave, bool resetTransformUnderParent) {
    if (!element) return;
    tenant_ = element;
    element->SetSlot(this);
    // The slot's own transform serves as parent when no "CreaturePos" was found.
    SetLocalParent(element->GetTransform(), creaturePos_.Get() ? creaturePos_.Get() : GetTransform(),
                   resetTransformUnderParent);
    state_ = State::Occupied;
    if (isSave) SaveSlot();
}

void MergeSlot::RemoveCurrentElement(bool isSave) {
    if (state_ == State::IDLE) {
        MergableElement* t = tenant_.Get();
        AppManager::CrashlyticsLog(fmt::format("Trying to remove element from Idle slot. slotName={0}, slotState={1}, Tennant={2}",
                                               slotID_, static_cast<int>(state_), t ? t->Owner()->Name() : ""));
        return;
    }
    // The back link is cut while tenant_ still reaches the element; after the Reset below it could
    // not be found.
    if (MergableElement* t = tenant_.Get()) t->SetSlot(nullptr);
    tenant_.Reset();
    state_ = State::IDLE;
    if (isSave) SaveSlot();
}

bool MergeSlot::TryHatchEgg() {
    if (state_ != State::Occupied) return false;
    return false;
}

MergeSlotInfo MergeSlot::PrepareInfo() const {
    MergeSlotInfo info;
    info.slotId = slotID_;
    info.locked = lockedState_;
    MergableElement* t = tenant_.Get();
    // A tenant without an element record is written like an empty slot, with level -1.
    if (t && t->Element()) {
        info.elementTypeName = ToString(t->Element()->TypeName());
        info.elementId = t->Element()->id;
        info.elementLevel = t->Element()->level;
        info.creationTime = JsonDateTime(t->CreationDate());
    } else {
        info.elementLevel = -1;
    }
    return info;
}

void MergeSlot::SaveSlot() { UserData::SetSlot(slotID_, PrepareInfo()); }
