// MergeManager: a stand-in of the level rise after a merge until the economy part replaces it.
#include "games/merge/MergableElement.h"
#include "games/merge/MergeManager.h"
#include "games/merge/MergeSlot.h"
#include "progress/GameElementInfo.h"
#include "progress/MergeData.h"
#include "progress/UserData.h"

// With a slot, its tenant must qualify first: money boxes never do, nor does a tenant below the
// current level of its own type, so at current level 5 a level 4 tenant fails. The type then needs
// room to rise: with last index 9, level 8 passes and 9 does not.
bool MergeManager::CheckIncreaseLevel(GameElementType type, MergeSlot* slot) {
    if (slot) {
        MergableElement* tenant = slot->tenant();
        if (!tenant || !tenant->Element()) return false;
        const GameElementInfo& record = *tenant->Element();
        if (record.TypeName() == GameElementType::MoneyBox) return false;
        if (record.level < UserData::GetCurrentLevel(record.TypeName())) return false;
    }
    MergeData* data = MergeData::Instance();
    return data && UserData::GetCurrentLevel(type) < data->GetLastIndex(type);
}

// Without a slot neither the state nor the ceiling is tested, so such a caller has to run
// CheckIncreaseLevel first.
bool MergeManager::TryIncreaseLevel(GameElementType type, MergeSlot* slot) {
    if (slot) {
        MergableElement* tenant = slot->tenant();
        if (state_ != State::LEVEL_UP || !tenant || !tenant->Element() ||
            !CheckIncreaseLevel(tenant->Element()->TypeName(), slot))
            return false;
    }
    UserData::SetCurrentLevel(type, UserData::GetCurrentLevel(type) + 1);
    SetState(State::IDLE);
    return true;
}
