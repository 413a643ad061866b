// MergeManager: loading, saving and unlocking the board slots.
#include <charconv>

#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "shell/startup/AppManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

/// The slot id as an integer; false for an id that is not one.
bool SlotNumber(const std::string& id, int& out) {
    const char* end = id.data() + id.size();
    auto [ptr, ec] = std::from_chars(id.data(), end, out);
    // The whole text must be a number: "12" passes, while "12a" stops short of the end and a
    // number too large for int sets ec.
    return ec == std::errc() && ptr == end && !id.empty();
}

}  // namespace

// Returns a fresh list of the slots that still exist, in board order. A missing slot is skipped,
// so the ones after it move up a place.
std::vector<MergeSlot*> MergeManager::Slots() const {
    std::vector<MergeSlot*> out;
    for (const auto& ref : slots_)
        if (MergeSlot* slot = ref.Get()) out.push_back(slot);
    return out;
}

void MergeManager::LoadSlots() {
    // The remote list is read just while none is stored. This must come before the loop, because
    // LoadDefaults takes the lock order from the stored list.
    if (UserData::LockedSlots().empty()) {
        const std::string text = Quorvin::SDK::FirebaseHelper::GetString(kLockedSlotsIndexesKey, kLockedSlotsIndexesDefault);
        const std::vector<int> list = GameUtils::SplitToInts(text);
        UserData::SetLockedSlots(list);
    }
    const auto slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        MergeSlot* slot = slots[i];
        const std::string id = std::to_string(i);
        auto record = UserData::GetSlot(id);
        int number = 0;
        if (record && !SlotNumber(record->slotId, number)) {
            eng::Log::Error("Slot " + id + ": damaged record (slot id '" + record->slotId + "') loads as empty");
            // The id goes back to the key the record was found under, because Load copies it into
            // the slot and later saves are keyed by it. The lock state in the record is kept.
            record->slotId = id;
            record->elementTypeName.clear();
        }
        if (record) {
            slot->Load(*record);
        } else {
            slot->LoadDefaults(static_cast<int>(i));
            // Saving the defaults at once means the next load finds a record for this slot.
            slot->SaveSlot();
        }
    }
}

// Empties the slots on the board but leaves their lock states and saved records as they are, since
// MergeSlot::Reset does not save.
void MergeManager::ResetSlots() {
    for (MergeSlot* slot : Slots()) slot->Reset();
}

// The count doubles as the position of the next slot to offer, as listed slots open in list order.
// With the list 7, 3, 5 and slots 7 and 3 unlocked it gives 2, which is the position of slot 5.
int MergeManager::CountUnlockedListedSlots() const {
    const std::vector<int> list = UserData::LockedSlots();
    int count = 0;
    for (MergeSlot* slot : Slots()) {
        int number = 0;
        if (slot->lockedState() != LockedState::Unlocked || !SlotNumber(slot->slotID(), number)) continue;
        if (std::find(list.begin(), list.end(), number) != list.end()) ++count;
    }
    return count;
}

// Keeps at most one slot on offer for an advert: a slot already in LockedRV ends the search. With
// no slots at all, allUnlocked stays true and the result is false.
bool MergeManager::TryOpenSlot() {
    if (!UserData::OnBoardingDone()) return false;
    const auto slots = Slots();
    bool allUnlocked = true;
    for (MergeSlot* slot : slots) {
        if (slot->lockedState() == LockedState::LockedRV) return false;
        if (slot->lockedState() != LockedState::Unlocked) allUnlocked = false;
    }
    if (allUnlocked) return false;
    OpenSlot(CountUnlockedListedSlots());
    return true;
}

// The index is a position in the locked list, not a slot number; -1 asks for the next one in
// order. A position outside the list does nothing.
void MergeManager::OpenSlot(int index) {
    if (index == -1) index = CountUnlockedListedSlots();
    const std::vector<int> list = UserData::LockedSlots();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    OpenNewSlot(GameUtils::GetClamped(list, index));
}

// Here the index is the slot number itself. The slot becomes LockedRV, which puts it on offer; the
// unlocking is left to MergeSlot::Unlock.
void MergeManager::OpenNewSlot(int index) {
    const std::string id = std::to_string(index);
    for (MergeSlot* slot : Slots()) {
        if (slot->slotID() != id) continue;
        if (slot->lockedState() != LockedState::Locked) AppManager::CrashlyticsLog("Trying to open unlocked slot");
        slot->SetLocked(LockedState::LockedRV);
        slot->SaveSlot();
        return;
    }
}

// Unlock calls TryOpenSlot, which can turn a later slot from Locked to LockedRV while this loop
// runs, so both states have to be accepted.
void MergeManager::UnlockAllSlots() {
    for (MergeSlot* slot : Slots())
        if (slot->lockedState() == LockedState::Locked || slot->lockedState() == LockedState::LockedRV) slot->Unlock();
}

void MergeManager::OnPressLockedSlot(MergeSlot* slot) {
    if (!slot) return;
    // Read before the advert: a request that ends inside TryUnlock would count this slot.
    const int unlockedBefore = UserData::SlotsUnlocked();
    // False means that the slot was not on offer for an advert, and then no event is sent.
    if (!slot->TryUnlock()) return;
    MergeData* data = MergeData::Instance();
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("slot_id", slot->slotID());
    params.Set("terrain_id", data ? data->GetTerrainNum(UserData::CurrentTier()) : 0);
    params.Set("unlocked_slots_total", unlockedBefore);
    params.Set("merge_count", UserData::CountMerges());
    params.Set("zibby_level", UserData::GetCurrentLevel(GameElementType::Creature));
    params.Set("wings_level", UserData::GetCurrentLevel(GameElementType::Wings));
    params.Set("vehicle_level", UserData::GetCurrentLevel(GameElementType::Vehicle));
    AppManager::AnalyticsEvent("UnlockSlot ", params);
}
